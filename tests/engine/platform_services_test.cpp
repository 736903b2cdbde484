/*
 * Exercises the platform services through a scripted fake, an "off" variant and a file-backed
 * local one, together with settings loading and permission requests. A question takes a callback
 * whose answer comes on a later frame, so the tests ask, step the world and then look at what the
 * callback stored. Waiting answers sit in the static AnswerQueue, which the fixture clears before
 * and after the test body. Files go to a temp folder named after the test, which the fixture
 * removes.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/app/EngineWorld.h"
#include "engine/core/Core.h"
#include "engine/platform/AnswerQueue.h"
#include "engine/platform/FakeServices.h"
#include "engine/platform/LocalServices.h"
#include "engine/platform/Permissions.h"
#include "engine/platform/PlatformServices.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {

class ServicesTest : public ::testing::Test {
 protected:
  // Built with the platform part on, so that world.Step() also delivers waiting answers. The
  // reference below depends on this member being declared first.
  EngineWorld engine{{.platform = true}};
  World& world = engine.world();
  fs::path dir;
  void SetUp() override {
    AnswerQueue::Clear();
    dir = fs::temp_directory_path() /
          ("ferngate_services_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    fs::remove_all(dir);
  }
  void TearDown() override {
    // Callbacks still waiting here hold references to locals of the finished test, so they must be
    // dropped before a later Step could run them.
    AnswerQueue::Clear();
    fs::remove_all(dir);
  }
};

// Asks in its Update, so the question and the frame's own delivery fall in the same frame.
struct Asker : Component {
  PlatformServices* services = nullptr;
  std::int64_t askedOn = -1, answeredOn = -1;
  int code = 0;
  void Update() override {
    // askedOn is both the recorded frame and the guard: once it is set, later Updates ask nothing,
    // and playTimeChecks ends with a single "u1".
    if (askedOn >= 0) return;
    askedOn = Time::frameCount();
    services->StartPlayTimeCheck("u1", [this](int c, std::string) {
      code = c;
      answeredOn = Time::frameCount();
    });
  }
};

TEST_F(ServicesTest, FakeAnswersOnlyOnALaterFrame) {
  FakeServices fake;
  fake.playTimeCode = PlayTimeCode::Refused;
  // The services pointer is set while the component is being added, because its first Update
  // already dereferences it.
  auto* asker = NewObject("title")->AddComponent<Asker>([&](Asker& a) { a.services = &fake; });
  world.Step();
  EXPECT_EQ(asker->askedOn, 1);
  EXPECT_EQ(asker->answeredOn, -1);  // not within the asking frame, though delivery ran after it
  world.Step();
  EXPECT_EQ(asker->answeredOn, 2);
  EXPECT_EQ(asker->code, PlayTimeCode::Refused);
  EXPECT_EQ(fake.playTimeChecks, std::vector<std::string>{"u1"});
}

TEST_F(ServicesTest, FakeLoginScript) {
  FakeServices fake;
  std::optional<PlatformUser> got;
  PlatformError err;
  int answers = 0;
  auto login = [&] {
    fake.Login([&](std::optional<PlatformUser> u, PlatformError e) {
      got = u;
      err = e;
      ++answers;
    });
  };
  // No loginUser is scripted yet, so the answer is an empty user with the Cancelled code.
  login();
  EXPECT_EQ(answers, 0);
  world.Step();
  ASSERT_EQ(answers, 1);
  EXPECT_FALSE(got);
  EXPECT_EQ(err.code, LoginError::Cancelled);

  // Scripting a user turns the next login into a success, and CurrentUser then reports the same
  // player.
  fake.loginUser = PlatformUser{"tap-1", {{"nickname", "Fern"}, {"avatar", "http://a"}}};
  login();
  world.Step();
  ASSERT_TRUE(got);
  EXPECT_EQ(got->Field("nickname"), "Fern");
  EXPECT_EQ(got->Field("missing"), "");
  std::optional<PlatformUser> current;
  fake.CurrentUser([&](std::optional<PlatformUser> u) { current = u; });
  world.Step();
  ASSERT_TRUE(current);
  EXPECT_EQ(current->objectId, "tap-1");
  fake.TrackEvent("#first_device", R"({"os":"Android"})");
  EXPECT_EQ(fake.events.back().second, R"({"os":"Android"})");
  // The call list keeps the order of the calls and counts the cancelled login as well as the
  // successful one.
  EXPECT_EQ(fake.calls, (std::vector<std::string>{"Login", "Login", "CurrentUser", "TrackEvent"}));
}

TEST_F(ServicesTest, OffHasNoUserAndNoLogin) {
  // Default settings select the "off" service.
  auto off = MakePlatformServices(PlatformSettings{}, dir);
  EXPECT_STREQ(off->name(), "off");
  bool userAnswered = false, loginAnswered = false;
  // Both flags start false and turn true only inside a callback that got no user, so one check
  // proves that the answer came and what it held.
  off->CurrentUser([&](std::optional<PlatformUser> u) { userAnswered = !u; });
  off->Login([&](std::optional<PlatformUser> u, PlatformError e) { loginAnswered = !u && e.code == LoginError::Unavailable; });
  off->TrackEvent("x", "{}");
  EXPECT_FALSE(userAnswered);
  world.Step();
  EXPECT_TRUE(userAnswered);
  EXPECT_TRUE(loginAnswered);
  // Even the tracked event must leave nothing on disk, not so much as the folder.
  EXPECT_FALSE(fs::exists(dir));
}

TEST_F(ServicesTest, LocalProfileAndEvents) {
  PlatformSettings settings;
  settings.service = "local";
  settings.nickname = "Ash";
  settings.clientToken = "tok-secret-123";
  auto local = MakePlatformServices(settings, dir);
  local->Start(settings);
  std::optional<PlatformUser> user;
  local->CurrentUser([&](std::optional<PlatformUser> u) { user = u; });
  world.Step();
  EXPECT_FALSE(user);

  local->Login([&](std::optional<PlatformUser> u, PlatformError) { user = u; });
  world.Step();
  ASSERT_TRUE(user);
  EXPECT_EQ(user->Field("nickname"), "Ash");
  const std::string id = user->objectId;

  // Another run finds the same player.
  LocalServices again(dir);
  std::optional<PlatformUser> found;
  // A second instance shares only the folder with the first, so an equal id shows that the profile
  // was read from disk.
  again.CurrentUser([&](std::optional<PlatformUser> u) { found = u; });
  world.Step();
  ASSERT_TRUE(found);
  EXPECT_EQ(found->objectId, id);

  local->SetAnalyticsUser(id);
  local->TrackEvent("#play_game_time", R"({"os":"Android"})");
  std::ifstream ev(dir / LocalServices::kEventsFile);
  std::string line;
  std::getline(ev, line);
  // The properties must be embedded as a JSON object. Written as a quoted string, their inner
  // quotes would be escaped and this fragment would not be found.
  EXPECT_NE(line.find(R"("event":"#play_game_time","user":")" + id + R"(","properties":{"os":"Android"})"),
            std::string::npos)
      << line;

  // The token was handed to the service through its settings, so every file it left in the folder
  // is searched for it.
  for (const auto& f : fs::directory_iterator(dir)) {
    std::ifstream in(f.path());
    std::string all((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_EQ(all.find("tok-secret"), std::string::npos) << f.path();
  }

  // user still holds the player from the login, so it becomes empty only if the callback runs and
  // reports nobody.
  local->Logout();
  local->CurrentUser([&](std::optional<PlatformUser> u) { user = u; });
  world.Step();
  EXPECT_FALSE(user);
}

TEST_F(ServicesTest, LocalMovesABadProfileAsideAndAnswersThePlayTimeSetting) {
  fs::create_directories(dir);
  // The temporary stream closes at the end of this statement, so the broken text is on disk before
  // the service is created.
  std::ofstream(dir / LocalServices::kProfileFile) << "{not json";
  LocalServices local(dir);
  PlatformSettings s;
  s.playTimeCode = PlayTimeCode::TimeLimit;
  local.Start(s);
  bool none = false;
  int code = 0;
  local.CurrentUser([&](std::optional<PlatformUser> u) { none = !u; });
  local.StartPlayTimeCheck("u", [&](int c, std::string) { code = c; });
  world.Step();
  EXPECT_TRUE(none);
  EXPECT_EQ(code, PlayTimeCode::TimeLimit);
  // The unreadable profile is renamed rather than deleted, which keeps its contents and frees the
  // normal name.
  EXPECT_TRUE(fs::exists(dir / "local_profile.json.bad"));
  EXPECT_FALSE(fs::exists(dir / LocalServices::kProfileFile));
}

TEST_F(ServicesTest, SettingsFromFileThenEnvironmentAndNeverShown) {
  fs::create_directories(dir);
  const fs::path file = dir / "platform.json";
  std::ofstream(file) << R"({"service":"local","clientId":"file-id","clientToken":"file-token","playTimeCode":1050})";
  // The variable belongs to the whole process, so it is unset straight after Load and before any
  // check. Left in place, it would override the token in later tests.
  setenv("FERNGATE_TAP_CLIENT_TOKEN", "env-token", 1);
  PlatformSettings s = PlatformSettings::Load(file);
  unsetenv("FERNGATE_TAP_CLIENT_TOKEN");
  EXPECT_EQ(s.service, "local");
  EXPECT_EQ(s.clientId, "file-id");
  // Only the token has an environment value here, so it replaces "file-token" while the client id
  // still comes from the file.
  EXPECT_EQ(s.clientToken, "env-token");
  EXPECT_EQ(s.playTimeCode, 1050);
  EXPECT_TRUE(s.hasClient());
  const std::string shown = s.Describe();
  EXPECT_EQ(shown.find("env-token"), std::string::npos);
  EXPECT_EQ(shown.find("file-id"), std::string::npos);

  // A settings file that does not exist is no error: the defaults stand, with the service off and
  // no client.
  PlatformSettings none = PlatformSettings::Load(dir / "absent.json");
  EXPECT_EQ(none.service, "off");
  EXPECT_FALSE(none.hasClient());
}

TEST_F(ServicesTest, PermissionsAreGrantedOnALaterFrame) {
  EXPECT_TRUE(Permissions::HasUserAuthorized(Permissions::ExternalStorageWrite));
  int granted = 0;
  Permissions::RequestUserPermission(Permissions::ExternalStorageWrite, [&](const std::string& p, bool ok) {
    // Adds 1 only for a grant of the permission asked for, so a refusal leaves 0 and a repeated
    // answer would give 2.
    granted += ok && p == Permissions::ExternalStorageWrite;
  });
  EXPECT_EQ(granted, 0);
  world.Step();
  EXPECT_EQ(granted, 1);
  AppQuit();  // no app: logged, nothing else
}

}  // namespace
