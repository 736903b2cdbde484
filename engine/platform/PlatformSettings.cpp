/*
 * Builds the settings in layers: the struct's defaults, then what a JSON file supplies, then
 * environment variables. Each layer overwrites only the values it really has, so a partial file or
 * a few variables are enough. Describe turns the result into a line for logs without showing the
 * credentials.
 */
#include "engine/platform/PlatformSettings.h"

#include <cstdlib>
#include <fstream>

#include <nlohmann/json.hpp>

#include "engine/data/Files.h"
#include "engine/platform/PlatformLog.h"

namespace engine {

namespace {
void FromEnv(const char* name, std::string& out) {
  // An empty variable counts as unset, so the environment can replace a value from the file but
  // not blank it.
  if (const char* v = std::getenv(name); v && *v) out = v;
}
}  // namespace

PlatformSettings PlatformSettings::Load(const std::filesystem::path& file) {
  PlatformSettings s;
  if (!file.empty() && std::filesystem::exists(file)) {
    auto text = Files::ReadText(file.string());
    // Missing text and failed parsing both become a null value, which fails the object test below
    // just as an array would.
    auto j = text ? JsonParse(*text).value_or(nlohmann::ordered_json()) : nlohmann::ordered_json();
    if (!j.is_object()) {
      platform_detail::Log("cannot read platform settings " + file.string() + "; using the defaults");
    } else {
      auto str = [&](const char* key, std::string& out) {
        if (auto it = j.find(key); it != j.end() && it->is_string()) out = it->get<std::string>();
      };
      str("service", s.service);
      str("clientId", s.clientId);
      str("clientToken", s.clientToken);
      str("serverUrl", s.serverUrl);
      str("nickname", s.nickname);
      if (auto it = j.find("playTimeCode"); it != j.end() && it->is_number_integer()) s.playTimeCode = it->get<int>();
    }
  }
  FromEnv("FERNGATE_PLATFORM_SERVICE", s.service);
  FromEnv("FERNGATE_TAP_CLIENT_ID", s.clientId);
  FromEnv("FERNGATE_TAP_CLIENT_TOKEN", s.clientToken);
  FromEnv("FERNGATE_TAP_SERVER_URL", s.serverUrl);
  FromEnv("FERNGATE_NICKNAME", s.nickname);
  std::string code;
  FromEnv("FERNGATE_PLAYTIME_CODE", code);
  if (!code.empty()) {
    char* end = nullptr;
    long v = std::strtol(code.c_str(), &end, 10);
    // The whole text must be consumed: "1030" is taken, while "1030x" stops at the x and is
    // ignored.
    if (end && *end == '\0') s.playTimeCode = static_cast<int>(v);
    else platform_detail::Log("FERNGATE_PLAYTIME_CODE is not a whole number; ignored");
  }
  return s;
}

std::string PlatformSettings::Describe() const {
  auto set = [](const std::string& v) { return v.empty() ? "unset" : "set"; };
  return "service " + service + ", client id " + set(clientId) + ", client token " + set(clientToken) +
         ", server " + set(serverUrl);
}

}  // namespace engine
