/*
 * Drives the chapter selection through its component: which buttons can be pressed, how choosing a
 * chapter sets up a new run, and how a run save on disk diverts that choice to a prompt whose
 * continue action resumes the save. Run state lives in the shared save and root objects, and saves
 * are real files under the fixture's data directory.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/data/Log.h"
#include "engine/ui/Button.h"
#include "run/ChapterEntry.h"
#include "support/BattleFixture.h"

namespace {

class ChapterEntryTest : public BattleFixture {
 protected:
  // The area names go in before the component exists: index 0 stands for Chapter1, which is also
  // the stem of the save file and the scene to load. Chapter states that the buttons should show
  // must likewise be set before this call.
  void Open() {
    root->AreaSceanName = {{0, "Chapter1"}, {1, "Chapter2"}, {2, "Chapter3"}, {3, "Chapter4"}, {4, "Chapter5"}};
    entry = engine::NewObject("ChapterEntry")->AddComponent<ChapterEntry>();
    world.Step();
  }
  engine::Button* ButtonOf(const std::string& name) const {
    engine::GameObject* go = world.Find(name);
    return go ? go->GetComponent<engine::Button>() : nullptr;
  }
  ChapterEntry* entry = nullptr;
};

TEST_F(ChapterEntryTest, ChapterButtonsShowTheirStateAndLockedOnesCannotBePressed) {
  sl->playerGlobalData.ChapterTypes = {CHAPTER_TYPE::CLEAR, CHAPTER_TYPE::UNLOCK_START, CHAPTER_TYPE::LOCK,
                                       CHAPTER_TYPE::LOCK, CHAPTER_TYPE::NOT_OPEN};
  sl->playerGlobalData.ChapterLevelSchedule = {{6, 6}, {3, 7}, {0, 0}, {0, 0}, {0, 0}};
  Open();
  auto label = [&](const char* name) {
    return world.Find(name)->transform()->Find("Text")->gameObject()->GetComponent<engine::Text>()->text;
  };
  EXPECT_EQ(label("章节1"), "第1章  已通关  6/6");
  EXPECT_EQ(label("章节2"), "第2章  进行中  3/7");
  EXPECT_EQ(label("章节3"), "第3章  未解锁");
  for (auto [name, on] : std::vector<std::pair<const char*, bool>>{
           {"章节1", true}, {"章节2", true}, {"章节3", false}, {"章节4", false}, {"章节5", false}})
    EXPECT_EQ(ButtonOf(name)->interactable, on) << name;
}

TEST_F(ChapterEntryTest, ANewRunStartsTheChapterAndMarksItStarted) {
  Open();
  // Starting from tower mode with IsLoad set shows that a new run overwrites both.
  root->GameMode = GAME_MODE::TOWER;
  sl->IsLoad = true;
  entry->SelectChapter(0);
  EXPECT_EQ(sl->currrentGameSavePath, dataDir + "/storyLevelGameSave/Chapter1_Save.json");
  EXPECT_FALSE(sl->IsLoad);
  EXPECT_EQ(root->CurrentArea, 0);
  EXPECT_EQ(root->GameMode, GAME_MODE::CHAPTER);
  EXPECT_EQ(sl->playerGlobalData.ChapterTypes[0], CHAPTER_TYPE::UNLOCK_START);
  // The scene load is only requested by SelectChapter and takes effect in the next step.
  world.Step();
  EXPECT_EQ(world.scenes().activeSceneName(), "Chapter1");
}

TEST_F(ChapterEntryTest, ARunSaveAsksFirstAndContinueResumesItsChapter) {
  Open();
  std::filesystem::create_directories(dataDir + "/storyLevelGameSave");
  // The temporary stream closes at the end of this statement, so the save is complete on disk
  // before SelectChapter looks for it.
  std::ofstream(dataDir + "/storyLevelGameSave/Chapter2_Save.json")
      << R"({"GameMode": 0, "Area": 1, "currentRoomConfig": "Chapter2_Map"})";
  sl->playerGlobalData.ChapterTypes[1] = CHAPTER_TYPE::UNLOCK_START;
  entry->SelectChapter(1);
  ASSERT_NE(world.Find("Prompt"), nullptr);
  EXPECT_FALSE(world.scenes().loadPending());
  entry->ContinueGame();
  EXPECT_TRUE(sl->IsLoad);
  EXPECT_EQ(root->CurrentArea, 1);
  world.Step();
  EXPECT_EQ(world.scenes().activeSceneName(), "Chapter2");
}

TEST_F(ChapterEntryTest, AnUnreadableSaveSaysSoAndStaysOnTheEntry) {
  Open();
  std::filesystem::create_directories(dataDir + "/storyLevelGameSave");
  std::ofstream(dataDir + "/storyLevelGameSave/Chapter1_Save.json") << "{broken";
  entry->SelectChapter(0);
  entry->ContinueGame();
  EXPECT_FALSE(sl->IsLoad);
  EXPECT_FALSE(world.scenes().loadPending());
  EXPECT_NE(world.Find("ChapterEntry"), nullptr);
}

}  // namespace
