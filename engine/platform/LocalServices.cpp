/*
 * Keeps a player profile and an analytics log as files in one folder. Login and CurrentUser both
 * go through ReadProfile, so the file, not a member, decides who is logged in. File work happens
 * during the call itself; only the answer is delayed.
 */
#include "engine/platform/LocalServices.h"

#include <fstream>
#include <random>

#include <nlohmann/json.hpp>

#include "engine/core/World.h"
#include "engine/data/Files.h"
#include "engine/platform/PlatformLog.h"

namespace engine {

namespace fs = std::filesystem;

// The folder is settled here once; a later change of the data path does not move an existing
// service.
LocalServices::LocalServices(fs::path dataFolder)
    : folder_(dataFolder.empty() ? fs::path(Files::DataPath()) : std::move(dataFolder)) {}

void LocalServices::Start(const PlatformSettings& settings) {
  nickname_ = settings.nickname;
  playTimeCode_ = settings.playTimeCode;
}

std::optional<PlatformUser> LocalServices::ReadProfile() const {
  const std::string path = (folder_ / kProfileFile).string();
  std::optional<std::string> text = Files::ReadText(path);
  if (!text) return std::nullopt;
  // Text that does not parse becomes a null value and so fails the object check below, like a
  // profile whose objectId is missing, empty or not a string.
  auto j = JsonParse(*text).value_or(nlohmann::ordered_json());
  auto id = j.is_object() ? j.find("objectId") : j.end();
  if (!j.is_object() || id == j.end() || !id->is_string() || id->get<std::string>().empty()) {
    // Unreadable: moved aside, never overwritten in place, and treated as no profile.
    Files::Quarantine(path);
    platform_detail::Log("local profile could not be read; moved aside");
    return std::nullopt;
  }
  PlatformUser u;
  u.objectId = id->get<std::string>();
  // These fields are optional: one that is missing or not a string is left out, and the profile
  // still counts.
  for (const char* field : {"nickname", "avatar"})
    if (auto it = j.find(field); it != j.end() && it->is_string()) u.fields[field] = it->get<std::string>();
  return u;
}

bool LocalServices::WriteProfile(const PlatformUser& user) const {
  std::error_code ec;
  fs::create_directories(folder_, ec);
  nlohmann::ordered_json j;
  j["objectId"] = user.objectId;
  j["nickname"] = user.Field("nickname");
  j["avatar"] = user.Field("avatar");
  if (!Files::WriteAtomic((folder_ / kProfileFile).string(), j.dump(2) + "\n")) {
    platform_detail::Log("cannot write the local profile");
    return false;
  }
  return true;
}

void LocalServices::CurrentUser(UserAnswer answer) {
  if (!answer) return;
  // The profile is read now, not on delivery, so a Logout before the answer arrives does not
  // change it.
  Answer([answer = std::move(answer), user = ReadProfile()] { answer(user); });
}

void LocalServices::Login(LoginAnswer answer) {
  std::optional<PlatformUser> user = ReadProfile();
  PlatformError error;
  if (!user) {
    PlatformUser u;
    std::random_device rd;
    std::uniform_int_distribution<unsigned> hex(0, 15);
    u.objectId = "local-";
    // Gives an id of 22 characters: the prefix "local-" and 16 random hex digits.
    for (int i = 0; i < 16; ++i) u.objectId += "0123456789abcdef"[hex(rd)];
    u.fields["nickname"] = nickname_;
    u.fields["avatar"] = "";
    // The new user is answered only once it is saved. On failure user stays empty and the error is
    // sent, so no caller gets an id that the next login could not find again.
    if (WriteProfile(u)) user = u;
    else error = {LoginError::Unavailable, "the local profile cannot be written"};
  }
  if (answer) Answer([answer = std::move(answer), user, error] { answer(user, error); });
}

void LocalServices::Logout() {
  std::error_code ec;
  // The error code overload keeps a failed removal from throwing; with no file there, nothing
  // happens.
  fs::remove(folder_ / kProfileFile, ec);
}

void LocalServices::TrackEvent(const std::string& event, const std::string& properties) {
  nlohmann::ordered_json line;
  line["event"] = event;
  line["user"] = analyticsUser_;
  // Parsing with exceptions off marks bad input as discarded instead of throwing. The text
  // {"level":3} is stored as an object, while plain text such as level3 is kept as a string, so
  // the event is still logged.
  auto props = nlohmann::ordered_json::parse(properties, nullptr, false);
  line["properties"] = props.is_discarded() ? nlohmann::ordered_json(properties) : props;
  line["frame"] = World::HasCurrent() ? World::Current().clock().frameCount : 0;
  std::error_code ec;
  fs::create_directories(folder_, ec);
  std::ofstream out(folder_ / kEventsFile, std::ios::app | std::ios::binary);
  out << line.dump() << '\n';
  if (!out) platform_detail::Log("cannot write analytics events");
}

void LocalServices::StartPlayTimeCheck(const std::string&, PlayTimeAnswer answer) {
  if (!answer) return;
  // Copied so that a later Start with other settings cannot change an answer already queued.
  const int code = playTimeCode_;
  Answer([answer = std::move(answer), code] { answer(code, code == PlayTimeCode::Passed ? "passed" : "local setting"); });
}

}  // namespace engine
