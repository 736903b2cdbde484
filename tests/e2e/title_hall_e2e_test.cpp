#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "core/PlayerRecords.h"
#include "engine/data/Files.h"
#include "support/DataFolder.h"
#include "support/GameProcess.h"
#include "support/RunLog.h"
#include "support/ScriptSteps.h"

namespace {

using namespace e2e;
namespace fs = std::filesystem;

std::string ReadAll(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// A fresh data folder from the title on; the service comes from the folder's platform.json.
class TitleHallE2E : public ::testing::Test {
 protected:
  void SetUp() override { fs::remove_all(data); }
  void TearDown() override {
    fs::remove_all(data);
    fs::remove(script);
  }
  void UseService(const std::string& service) const {
    fs::create_directories(data);
    std::ofstream(data + "/platform.json") << R"({"service": ")" + service + R"("})";
  }
  GameRun Play(Steps steps, const std::string& env = "") {
    std::ofstream(script) << steps.Do("quit", 10).text();
    return RunGame("--headless --frames 12000 --seed 7 --script " + script + " --data-dir " + data, env, true);
  }
  PlayerGlobalData Global() const { return ReadGlobalData(data); }
  static int Point(const PlayerGlobalData& g, std::size_t index) {
    return index < g.pointCheckList.size() ? g.pointCheckList[index] : 0;
  }
  // Accept at the prompt, start once it takes clicks, play the tutorial, reach the hall.
  static Steps FirstLaunch() {
    Steps s;
    s.Press("AgreeBtn").Press("StartGameBtn").Tutorial().Do("wait EnterChapterBtn");
    return s;
  }
  static bool NoClick(const std::string& out, const std::string& name) {
    return out.find("script click: no clickable object named '" + name + "'") != std::string::npos;
  }

  const std::string data = TempPath("data_title_hall");
  const std::string script = TempPath("title_hall.txt");
};

// First launch with the local service: the prompt, the tutorial, the hall, the points and what
// went out. Then a second launch: no prompt, and the hall leads through the chapter selection to the map.
TEST_F(TitleHallE2E, ConsentTutorialAndHallThenAReturningPlayerReachesTheMap) {
  UseService("local");
  const GameRun first = Play(FirstLaunch());
  ASSERT_EQ(first.code, 0) << first.out;
  EXPECT_FALSE(NoClick(first.out, "AgreeBtn") || NoClick(first.out, "StartGameBtn") || NoClick(first.out, "确定"))
      << first.out;
  EXPECT_NE(first.out.find("scene GameHall,"), std::string::npos) << first.out;

  const PlayerGlobalData g = Global();
  EXPECT_TRUE(g.AgreenPrivacyPolicy);
  EXPECT_TRUE(g.BaseTutorial);
  EXPECT_FALSE(g.FirstEnterGameHall);
  for (std::size_t point : {0u, 1u, 19u, 20u}) EXPECT_GE(Point(g, point), 1) << "point " << point << "\n" << first.out;
  // The tutorial's own points: its start, the texts it showed, its end.
  for (std::size_t point : {2u, 3u, 4u, 5u, 6u, 7u, 9u, 10u, 11u, 12u, 13u, 14u, 15u, 17u})
    EXPECT_GE(Point(g, point), 1) << "point " << point;
  // Its unlocks, and the run save holding what it took: the offered cards, the relic, the potion.
  auto has = [](const std::vector<int>& list, int id) { return std::find(list.begin(), list.end(), id) != list.end(); };
  for (int unit : {0, 22, 30}) EXPECT_TRUE(has(g.FigurePoolGlobal, unit)) << "unit " << unit;
  for (int relic : {4, 13}) EXPECT_TRUE(has(g.SacredPoolGlobal, relic)) << "relic " << relic;
  PlayerLevelData run;
  ASSERT_EQ(engine::Files::LoadJsonFile(data + "/storyLevelGameSave/Tutorial_Save.json", run), engine::LoadResult::Ok);
  for (int card : {0, 5, 6}) EXPECT_TRUE(has(run.PlayerCardList, card)) << "card " << card;
  ASSERT_FALSE(run.PlayerSacredList.empty());
  EXPECT_EQ(run.PlayerSacredList[0].x, 6.f);
  ASSERT_FALSE(run.PlayerConsumablesList.empty());
  EXPECT_EQ(run.PlayerConsumablesList[0].x, 5.f);
  const std::string events = ReadAll(data + "/analytics_events.jsonl");
  EXPECT_NE(events.find("\"#first_device\""), std::string::npos) << events;
  const std::string activity = ReadAll(data + "/activity_calls.jsonl");
  EXPECT_NE(activity.find("\"UMengInitSDK\""), std::string::npos) << activity;
  EXPECT_NE(activity.find("\"UMengSignIn\""), std::string::npos) << activity;

  // No prompt now: whichever takes clicks first is the start button, and the accept button is not there.
  Steps again;
  again.Do("wait StartGameBtn|AgreeBtn").Do("click AgreeBtn", 0).Press("StartGameBtn").Press("EnterChapterBtn");
  again.Chapter(1).PickHero().Do("wait Room0_0");
  const GameRun second = Play(again);
  ASSERT_EQ(second.code, 0) << second.out;
  EXPECT_TRUE(NoClick(second.out, "AgreeBtn")) << second.out;
  EXPECT_FALSE(NoClick(second.out, "StartGameBtn") || NoClick(second.out, "EnterChapterBtn")) << second.out;
  EXPECT_NE(second.out.find("scene Chapter1,"), std::string::npos) << second.out;
  EXPECT_TRUE(Global().FirstEnterGameHall);
  EXPECT_TRUE(fs::exists(data + "/storyLevelGameSave/Chapter1_Save.json")) << second.out;
}

// With the service off (the default, here from the environment) start takes clicks at once, and
// nothing is counted or sent.
TEST_F(TitleHallE2E, WithTheServiceOffStartIsReadyAtOnceAndNothingIsCounted) {
  Steps s;
  s.Do("click StartGameBtn", 2).Tutorial().Do("wait EnterChapterBtn");
  const GameRun r = Play(s, "FERNGATE_PLATFORM_SERVICE=off");
  ASSERT_EQ(r.code, 0) << r.out;
  EXPECT_FALSE(NoClick(r.out, "StartGameBtn")) << r.out;
  EXPECT_NE(r.out.find("scene GameHall,"), std::string::npos) << r.out;
  const PlayerGlobalData g = Global();
  EXPECT_FALSE(g.AgreenPrivacyPolicy);
  EXPECT_TRUE(g.BaseTutorial);
  for (std::size_t i = 0; i < g.pointCheckList.size(); ++i) EXPECT_EQ(g.pointCheckList[i], 0) << "point " << i;
  EXPECT_FALSE(fs::exists(data + "/analytics_events.jsonl"));
}

// The client token lives in memory only: after a sign-in in local mode it is in no log line and in
// no file of the data folder.
TEST_F(TitleHallE2E, TheClientTokenIsNeitherLoggedNorWritten) {
  const std::string token = "fk7Qm2Zr9LxT4bWc8NvY1pHs6JdE3gUa5KoR0iXe";
  ASSERT_EQ(token.size(), 40u);
  const GameRun r = Play(FirstLaunch(), "FERNGATE_PLATFORM_SERVICE=local FERNGATE_TAP_CLIENT_ID=ferngate-test "
                                        "FERNGATE_TAP_CLIENT_TOKEN=" + token);
  ASSERT_EQ(r.code, 0) << r.out;
  EXPECT_NE(r.out.find("scene GameHall,"), std::string::npos) << r.out;
  EXPECT_EQ(r.out.find(token), std::string::npos);
  std::vector<std::string> files;
  for (const fs::directory_entry& e : fs::recursive_directory_iterator(data))
    if (e.is_regular_file()) files.push_back(e.path().string());
  EXPECT_GE(files.size(), 3u);  // the global file, the events file, the activity record at least
  for (const std::string& file : files) EXPECT_EQ(ReadAll(file).find(token), std::string::npos) << file;
}

}  // namespace
