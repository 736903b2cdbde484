/*
 * Checks both directions of the static Activity bridge: calls made by method name, which are
 * appended as JSON lines to a record file, and lifecycle messages, which reach handlers registered
 * by name. Activity holds its handlers and folder statically, so the fixture resets it before and
 * after the test body and gives the test a temp folder named after it. Calls are checked by
 * reading the file back, messages by the order in which they land in a shared list.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/app/Application.h"
#include "engine/core/Core.h"
#include "engine/data/Files.h"
#include "engine/platform/Activity.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {

class ActivityTest : public ::testing::Test {
 protected:
  fs::path dir;
  std::vector<std::string> heard;
  void SetUp() override {
    Activity::Reset();
    dir = fs::temp_directory_path() /
          ("ferngate_activity_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    fs::remove_all(dir);
    // The strings are lookup keys, so their spelling must match what Activity sends, letter for
    // letter.
    for (const char* h : {"OnApplicaitonPause", "OnApplicaitonResume", "OnApplicaitonStop", "OnApplicaitonDestroy"})
      Activity::SetHandler(h, [this, h] { heard.push_back(h); });
  }
  void TearDown() override {
    Activity::Reset();
    fs::remove_all(dir);
  }
  // Ordered JSON keeps the keys as written, which lets the tests compare dump() with literal text.
  // A file that was not created gives an empty list.
  std::vector<nlohmann::ordered_json> Lines() {
    std::vector<nlohmann::ordered_json> out;
    std::ifstream in(dir / Activity::kRecordFile);
    for (std::string line; std::getline(in, line);) out.push_back(nlohmann::ordered_json::parse(line));
    return out;
  }
};

TEST_F(ActivityTest, CallsAreRecordedAsJsonLines) {
  World world;
  Activity::SetDataFolder(dir);  // made when first needed
  world.Step();
  world.Step();
  EXPECT_TRUE(Activity::CallStatic("UMengInitSDK"));
  EXPECT_TRUE(Activity::CallStatic("UMengSignIn", std::string("user-7")));
  world.Step();
  EXPECT_TRUE(Activity::CallStatic("UMengReportEvent", "first_device", ""));
  EXPECT_FALSE(Activity::CallStatic("UMengLogout", "x"));  // unknown: logged, nothing recorded
  auto lines = Lines();
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(lines[0].dump(), R"({"method":"UMengInitSDK","args":[],"frame":2})");
  EXPECT_EQ(lines[1].dump(), R"({"method":"UMengSignIn","args":["user-7"],"frame":2})");
  EXPECT_EQ(lines[2].dump(), R"({"method":"UMengReportEvent","args":["first_device",""],"frame":3})");
}

TEST_F(ActivityTest, RecordsGoToTheDataFolderUnlessSet) {
  Files::SetDataRoot(dir.string());
  EXPECT_TRUE(Activity::CallStatic("UMengInitSDK"));
  Files::SetDataRoot("");
  EXPECT_EQ(Lines().size(), 1u);
}

TEST_F(ActivityTest, WindowEventsReachTheHandlersByName) {
  Event<LifecycleEvent> lifecycle;
  Activity::Attach(lifecycle);
  lifecycle.Invoke(LifecycleEvent::Restored);  // restore after un-maximise: not a resume
  lifecycle.Invoke(LifecycleEvent::FocusLost);
  lifecycle.Invoke(LifecycleEvent::Minimized);
  lifecycle.Invoke(LifecycleEvent::Minimized);
  lifecycle.Invoke(LifecycleEvent::FocusGained);
  lifecycle.Invoke(LifecycleEvent::Restored);
  lifecycle.Invoke(LifecycleEvent::Quit);
  // Seven events become four messages: the focus loss and both minimises give one pause, the
  // return gives one resume, and quitting ends with stop, then destroy.
  EXPECT_EQ(heard, (std::vector<std::string>{"OnApplicaitonPause", "OnApplicaitonResume", "OnApplicaitonStop",
                                             "OnApplicaitonDestroy"}));
  Activity::Detach();
  lifecycle.Invoke(LifecycleEvent::Minimized);
  EXPECT_EQ(heard.size(), 4u);
  EXPECT_TRUE(lifecycle.empty());
}

TEST_F(ActivityTest, HandlersByName) {
  EXPECT_TRUE(Activity::Send("OnApplicaitonStop"));
  Activity::ClearHandler("OnApplicaitonStop");
  EXPECT_FALSE(Activity::Send("OnApplicaitonStop"));
  // A handler may replace itself while it runs.
  int runs = 0;
  // The first Send adds 1 and installs the replacement, the second adds 10, hence 11. Running the
  // replacement within the first Send would give 21.
  Activity::SetHandler("OnApplicaitonPause", [&] {
    ++runs;
    Activity::SetHandler("OnApplicaitonPause", [&] { runs += 10; });
  });
  Activity::Send("OnApplicaitonPause");
  Activity::Send("OnApplicaitonPause");
  EXPECT_EQ(runs, 11);
  EXPECT_FALSE(Activity::Attach());  // no running app
}

TEST_F(ActivityTest, OwnedHandlersEndWithTheirComponent) {
  World world;
  struct Root : Component {};
  Root* root = NewObject("GameRoot")->AddComponent<Root>();
  int calls = 0;
  // Passing root as owner ties the handler to that component's life. The Step after Destroy lets
  // the removal take effect before the second Send.
  Activity::SetHandler("OnApplicaitonPause", root, [&] { ++calls; });
  Activity::Send("OnApplicaitonPause");
  Destroy(root->gameObject());
  world.Step();
  Activity::Send("OnApplicaitonPause");  // logged, not called
  EXPECT_EQ(calls, 1);
}

}  // namespace
