#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include <nlohmann/json.hpp>

#include "core/PlayerRecords.h"
#include "engine/data/Files.h"
#include "support/DataFolder.h"
#include "support/GameProcess.h"
#include "support/ScriptSteps.h"

namespace {

using namespace e2e;
namespace fs = std::filesystem;

// A returning player (tutorial and hall guide done, consent given) with the local service, so
// points count: from the title through the hall to chapter selection.
class ChapterSelectE2E : public ::testing::Test {
 protected:
  void SetUp() override {
    FreshDataFolder(data,
                    R"({"BaseTutorial": true, "FirstEnterGameHall": true, "AgreenPrivacyPolicy": true, "ChapterTypes": [1, 0, 0, 0, 0]})",
                    "local");
  }
  void TearDown() override {
    fs::remove_all(data);
    fs::remove(script);
  }
  static Steps ToChapterOne() {
    Steps s;
    s.Do("wait StartGameBtn").Press("StartGameBtn").Press("EnterChapterBtn").Chapter(1);
    return s;
  }
  GameRun Play(Steps steps) {
    std::ofstream(script) << steps.Do("quit", 10).text();
    return RunGame("--headless --frames 6000 --seed 7 --script " + script + " --data-dir " + data, "", true);
  }
  PlayerGlobalData Global() const { return ReadGlobalData(data); }
  bool MusicOn() const {
    SystemSetting setting;
    EXPECT_EQ(engine::Files::LoadJsonFile(data + "/GameData/SystemSetting.json", setting), engine::LoadResult::Ok);
    return setting.MusicSwitch;
  }
  std::string RunSave() const { return data + "/storyLevelGameSave/Chapter1_Save.json"; }
  nlohmann::json ReadRun() const {
    std::ifstream in(RunSave());
    return nlohmann::json::parse(in, nullptr, false);
  }

  const std::string data = TempPath("data_chapter_select");
  const std::string script = TempPath("chapter_select.txt");
};

// A new run: the guide is saved done, the first-start point counted and, after the first map
// visit, the chapter started and its run saved. There Escape opens the menu, whose music switch is
// saved off at once and whose "返回大厅" leads to the hall. The next launch: "继续游戏" resumes the
// run with its gold, and the music starts off (one press turns it on). The third: "新游戏" deletes
// the save without counting the first start again.
TEST_F(ChapterSelectE2E, ANewRunTheMenuToTheHallThenContinueThenANewGameOverTheSave) {
  Steps menu = ToChapterOne().PickHero().Do("wait Room0_0");
  menu.Do("key Escape press").Press("MusicSwith").Press("返回大厅").Do("wait EnterChapterBtn");
  const GameRun first = Play(menu);
  ASSERT_EQ(first.code, 0) << first.out;
  PlayerGlobalData g = Global();
  EXPECT_TRUE(g.FirstEnterChapter) << first.out;
  ASSERT_GT(g.pointCheckList.size(), 21u);
  EXPECT_EQ(g.pointCheckList[21], 1) << first.out;
  ASSERT_FALSE(g.ChapterTypes.empty());
  EXPECT_EQ(g.ChapterTypes[0], CHAPTER_TYPE::UNLOCK_START);
  ASSERT_TRUE(fs::exists(RunSave())) << first.out;
  EXPECT_FALSE(MusicOn()) << first.out;
  EXPECT_NE(first.out.find("scene GameHall,"), std::string::npos) << first.out;

  nlohmann::json run = ReadRun();
  ASSERT_TRUE(run.is_object());
  run["GoldSet"] = 77;
  std::ofstream(RunSave()) << run.dump();
  Steps resume = ToChapterOne().ContinueRun().Do("wait Room0_0");
  resume.Do("key Escape press").Press("MusicSwith");
  const GameRun resumed = Play(resume);
  ASSERT_EQ(resumed.code, 0) << resumed.out;
  EXPECT_NE(resumed.out.find("scene Chapter1,"), std::string::npos) << resumed.out;
  EXPECT_EQ(ReadRun()["GoldSet"], 77) << resumed.out;
  EXPECT_TRUE(MusicOn()) << resumed.out;

  const GameRun fresh = Play(ToChapterOne().Press("新游戏").Do("wait HeroEnterBtn"));
  ASSERT_EQ(fresh.code, 0) << fresh.out;
  EXPECT_FALSE(fs::exists(RunSave())) << fresh.out;
  const PlayerGlobalData after = Global();
  ASSERT_GT(after.pointCheckList.size(), 21u);
  EXPECT_EQ(after.pointCheckList[21], 1) << fresh.out;
}

}  // namespace
