#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "core/PlayerRecords.h"
#include "engine/data/Files.h"
#include "support/GameProcess.h"

namespace {

using namespace e2e;

// From the title into chapter 1: the hero stand-in's "继续" gives the run its hero, and the first map
// visit saves the run and the chapter's progress before any room is taken.
TEST(RunMapE2E, TheTitleLeadsThroughTheHeroToTheMapAndARoom) {
  const std::string data = TempPath("data_runmap");
  const std::string script = TempPath("runmap.txt");
  std::filesystem::remove_all(data);
  std::ofstream(script) << "5 click 章节1\n15 click 继续\n30 click Room0_0\n";
  GameRun r = RunGame("--headless --frames 200 --seed 7 --script " + script + " --data-dir " + data, "", true);
  ASSERT_EQ(r.code, 0) << r.out;
  EXPECT_NE(r.out.find("scene Chapter1, 200 frames"), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("打开 SelectHero"), std::string::npos) << r.out;

  PlayerLevelData run;
  ASSERT_EQ(engine::Files::LoadJsonFile(data + "/storyLevelGameSave/Chapter1_Save.json", run), engine::LoadResult::Ok)
      << r.out;
  EXPECT_EQ(run.Area, 0);
  EXPECT_EQ(run.GoldSet, 100);
  ASSERT_EQ(run.PlayerCardList.size(), 1u);
  EXPECT_EQ(run.PlayerCardList[0], run.PlayerHeroID);
  EXPECT_EQ(run.currentRoomPos, (engine::Vector2{-1, 0}));
  PlayerGlobalData global;
  ASSERT_EQ(engine::Files::LoadJsonFile(data + "/GameData/GlobalGameData.json", global), engine::LoadResult::Ok);
  ASSERT_GE(global.ChapterTypes.size(), 1u);
  EXPECT_EQ(global.ChapterTypes[0], CHAPTER_TYPE::UNLOCK_START);
  ASSERT_GE(global.ChapterLevelSchedule.size(), 1u);
  EXPECT_EQ(global.ChapterLevelSchedule[0].x, 0.f);
  EXPECT_GE(global.ChapterLevelSchedule[0].y, 5.f);
  std::filesystem::remove(script);
  std::filesystem::remove_all(data);
}

}  // namespace
