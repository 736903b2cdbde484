/*
 * Checks chapter selection by opening its scene template over the battle fixture and pressing its
 * buttons as a player would. A test usually prepares the player record first and then calls Open,
 * which runs a frame so the chapter buttons can draw themselves from that record. Selecting a
 * chapter and pressing Enter either starts a run or, when a save exists, asks whether to continue.
 * The outcome is read from the game root, the save state, the pending scene load and the files on
 * disk, and the last tests follow the guide of a first visit.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "../battle/support/BattleFixture.h"
#include "core/GameLog.h"
#include "engine/data/Log.h"
#include "engine/ui/Button.h"
#include "run/ChapterGetReward.h"
#include "run/TutorialChapterSelect.h"
#include "run/UIWorldSelect.h"
#include "run/WorldIcon.h"

namespace {

// Chapter selection from its scene template over the fixture's root; points count (the service is on).
class WorldSelectTest : public BattleFixture {
 protected:
  void SetUp() override {
    BattleFixture::SetUp();
    // Areas count from 0 while scene names and save files count from 1, so area 0 is Chapter1.
    root->AreaSceanName = {{0, "Chapter1"}, {1, "Chapter2"}, {2, "Chapter3"}, {3, "Chapter4"}, {4, "Chapter5"}};
    root->UseTap = true;
  }
  // A failed ASSERT only leaves this helper, not the test that called it. The frame at the end
  // lets the new scene start; whatever the buttons should show on opening must be in the record
  // before the call.
  void Open() {
    engine::GameObject* scene = engine::Instantiate(UIWorldSelect::kSceneTemplate);
    ASSERT_NE(scene, nullptr);
    select = scene->GetComponent<UIWorldSelect>();
    ASSERT_NE(select, nullptr);
    ASSERT_EQ(select->WorldIcons.size(), 5u);
    world.Step();
  }
  WorldIcon& Icon(int i) { return *select->WorldIcons[static_cast<std::size_t>(i)]; }
  // Takes the chapter number counted from 1: the save for Icon(0) is Save(1).
  std::string Save(int chapter) const {
    return dataDir + "/storyLevelGameSave/Chapter" + std::to_string(chapter) + "_Save.json";
  }
  void WriteSave(int chapter, const std::string& body) const {
    // Opening an output file does not create its folder, so without this the save would silently
    // not be written.
    std::filesystem::create_directories(dataDir + "/storyLevelGameSave");
    std::ofstream(Save(chapter)) << body;
  }
  // Reads the file on disk, so a change that was made in memory but never saved does not pass.
  PlayerGlobalData SavedGlobal() const {
    PlayerGlobalData g;
    EXPECT_EQ(engine::Files::LoadJsonFile(sl->GlobalGameDataPath, g), engine::LoadResult::Ok);
    return g;
  }
  // A requested scene only becomes active in a frame, so this steps the world once and then names
  // the active scene. It returns an empty string when no load was requested.
  std::string Loaded() {
    if (!world.scenes().loadPending()) return "";
    world.Step();
    return world.scenes().activeSceneName();
  }
  PlayerGlobalData& Global() { return sl->playerGlobalData; }

  // Null until the first Open. Tests that open the scene more than once use it to destroy the
  // previous one first.
  UIWorldSelect* select = nullptr;
};

TEST_F(WorldSelectTest, EachChapterStateShowsItsLockSpriteAndProgress) {
  Global().ChapterTypes = {CHAPTER_TYPE::LOCK, CHAPTER_TYPE::UNLOCK, CHAPTER_TYPE::UNLOCK_START, CHAPTER_TYPE::CLEAR,
                           CHAPTER_TYPE::NOT_OPEN};
  // Each pair is levels done and levels in total. The locked, unlocked and not-open chapters have
  // a schedule as well, so a hidden text comes from the chapter's state and not from a lack of
  // numbers.
  Global().ChapterLevelSchedule = {{1, 7}, {0, 7}, {3, 7}, {7, 7}, {2, 7}};
  Open();
  struct Row {
    bool interactable;
    bool locked;
    const char* sprite;
    const char* text;  // nullptr: hidden
  };
  // Only a started or cleared chapter shows its progress. NOT_OPEN must look exactly like LOCK.
  const Row rows[] = {
      {false, true, "chapter_select/locked", nullptr},  {true, false, "chapter_select/unlocked", nullptr},
      {true, false, "chapter_select/started", "3/7"},   {true, false, "chapter_select/cleared", "7/7"},
      {false, true, "chapter_select/locked", nullptr},
  };
  for (int i = 0; i < 5; ++i) {
    SCOPED_TRACE(i);
    const Row& r = rows[i];
    WorldIcon& icon = Icon(i);
    EXPECT_EQ(icon.Button->interactable, r.interactable);
    EXPECT_EQ(icon.LockImage->activeSelf(), r.locked);
    EXPECT_EQ(icon.ScheduleImage->sprite, r.sprite);
    EXPECT_EQ(icon.ScheduleText->gameObject()->activeSelf(), r.text != nullptr);
    if (r.text) {
      EXPECT_EQ(icon.ScheduleText->text, r.text);
    }
    EXPECT_FALSE(icon.Information->activeSelf());
  }
}

TEST_F(WorldSelectTest, TheRewardMarkFollowsClearedAndTaken) {
  Open();
  struct Row {
    CHAPTER_TYPE type;
    bool taken;
    bool ready, complete;
  };
  for (const Row& r : {Row{CHAPTER_TYPE::CLEAR, false, true, false}, Row{CHAPTER_TYPE::CLEAR, true, false, true},
                       Row{CHAPTER_TYPE::UNLOCK_START, false, false, false}}) {
    // Puts both inputs into one number for the failure message: the type in the tens, the taken
    // flag in the last digit.
    SCOPED_TRACE(static_cast<int>(r.type) * 10 + r.taken);
    Global().ChapterTypes[1] = r.type;
    Global().ChapterReward[1] = r.taken;
    // The button keeps its own copy of the type, so both it and the record are set before Init
    // redraws the mark.
    Icon(1).Type = r.type;
    Icon(1).Init(select);
    EXPECT_EQ(Icon(1).GetRewardPrompt->activeSelf(), r.ready);
    EXPECT_EQ(Icon(1).GetRewardComplete->activeSelf(), r.complete);
  }
  // Taken through the panel: the panel asks the button to redraw its mark.
  Global().ChapterReward[1] = false;
  Global().ChapterTypes[1] = CHAPTER_TYPE::CLEAR;
  Icon(1).Init(select);
  // The reward button opens the panel and tells it which chapter button it belongs to. Claiming
  // then has to switch that button's mark from ready to complete without another Init from the
  // test.
  Icon(1).RewardBtn->onClick.Invoke();
  ASSERT_TRUE(select->GetReward->gameObject()->activeSelf());
  EXPECT_EQ(select->GetReward->worldIcon.get(), &Icon(1));
  EXPECT_FALSE(select->GetReward->ItemList.empty());
  select->GetReward->Btn->onClick.Invoke();
  EXPECT_TRUE(Icon(1).GetRewardComplete->activeSelf());
  EXPECT_FALSE(Icon(1).GetRewardPrompt->activeSelf());
}

TEST_F(WorldSelectTest, AChapterWithoutASceneIsShownLockedAndSaysSo) {
  Global().ChapterTypes = {CHAPTER_TYPE::UNLOCK, CHAPTER_TYPE::UNLOCK, CHAPTER_TYPE::UNLOCK, CHAPTER_TYPE::LOCK,
                           CHAPTER_TYPE::LOCK};
  // Two ways of having no scene: chapter index 1 has no entry at all, and index 2 names a scene
  // that does not exist. Both are unlocked in the record, so the lock can only come from the
  // missing scene.
  root->AreaSceanName.erase(1);
  root->AreaSceanName.insert_or_assign(2, "NoSuchScene");
  // Capturing starts before Open because the lines are written while the scene opens.
  engine::Log::Capture log;
  Open();
  EXPECT_TRUE(Icon(0).Button->interactable);
  for (int i : {1, 2}) {
    EXPECT_FALSE(Icon(i).Button->interactable) << i;
    EXPECT_TRUE(Icon(i).LockImage->activeSelf()) << i;
    EXPECT_TRUE(log.Contains("第" + std::to_string(i + 1) + "章没有场景，按钮锁定")) << i;
  }
}

// Selecting moves the arrow under the chapter, shows its panel and turns Enter on; Enter with
// nothing selected does nothing; without a save Enter starts the chapter, counted once ever.
TEST_F(WorldSelectTest, SelectThenEnterStartsANewRun) {
  Open();
  // Called directly because the button itself is off while nothing is selected.
  select->EnterSelect();
  EXPECT_FALSE(world.scenes().loadPending());
  EXPECT_FALSE(select->EnterBtn->interactable);
  // Another chapter is selected first, so the test also shows that the old panel closes and the
  // arrow moves on.
  Icon(1).Select();
  Icon(0).Select();
  EXPECT_FALSE(Icon(1).Information->activeSelf());
  EXPECT_TRUE(Icon(0).Information->activeSelf());
  EXPECT_EQ(select->SelectArrow->parent(), Icon(0).FrontImagePos.get());
  EXPECT_EQ(Icon(0).FrontImagePos->children().front(), select->SelectArrow.get());
  EXPECT_TRUE(select->EnterBtn->interactable);
  EXPECT_TRUE(select->EnterBtnEffect->activeSelf());

  // Both values are set to the opposite of what a new chapter run needs, so the checks below fail
  // if Enter leaves them as they were.
  root->GameMode = GAME_MODE::TOWER;
  sl->IsLoad = true;
  select->EnterBtn->onClick.Invoke();
  EXPECT_EQ(sl->currrentGameSavePath, Save(1));
  EXPECT_FALSE(sl->IsLoad);
  EXPECT_EQ(root->CurrentArea, 0);
  EXPECT_EQ(root->GameMode, GAME_MODE::CHAPTER);
  EXPECT_EQ(Global().ChapterTypes[0], CHAPTER_TYPE::UNLOCK_START);
  // The start of chapter 1 is counted under 21, and the test with a run save finds chapter 3 under
  // 23: 20 plus the chapter number.
  EXPECT_EQ(Global().pointCheckList[21], 1);
  EXPECT_EQ(Loaded(), "Chapter1");
}

// A run save asks first; a new game deletes it, counts the first start only once and leaves a
// cleared chapter cleared.
TEST_F(WorldSelectTest, ARunSaveAsksAndANewGameDeletesIt) {
  Global().ChapterTypes[2] = CHAPTER_TYPE::CLEAR;
  Open();
  // The second round repeats the new game on the same chapter. The count under 23 must still be 1
  // after it, which is how counting only the first start is shown.
  for (int round = 0; round < 2; ++round) {
    SCOPED_TRACE(round);
    WriteSave(3, R"({"GameMode": 0, "Area": 2})");
    Icon(2).Select();
    select->EnterSelect();
    EXPECT_TRUE(select->OverwritePrompt->activeSelf());
    EXPECT_TRUE(std::filesystem::exists(Save(3)));
    EXPECT_EQ(world.scenes().loadPending(), round > 0);  // only the first new game has asked for a load
    // Starting over must clear this flag, or the new run would try to load the save that was just
    // deleted.
    sl->IsLoad = true;
    select->NewGameBtn->onClick.Invoke();
    EXPECT_FALSE(std::filesystem::exists(Save(3)));
    EXPECT_FALSE(sl->IsLoad);
    EXPECT_EQ(root->CurrentArea, 2);
    EXPECT_EQ(Global().ChapterTypes[2], CHAPTER_TYPE::CLEAR);
    EXPECT_EQ(Global().pointCheckList[23], 1);
    EXPECT_TRUE(world.scenes().loadPending());
    // No frame runs in this loop, so the requested load has not replaced the scene and the second
    // round uses it again. Closing the prompt first lets that round show that it opens anew.
    select->OverwritePromptClose();
    EXPECT_FALSE(select->OverwritePrompt->activeSelf());
  }
}

TEST_F(WorldSelectTest, ContinueTakesTheSavedAreaAndMode) {
  Open();
  // The file belongs to chapter 1, but the area stored in it is 1. Continue follows the file and
  // not the selected button, so Chapter2 is loaded.
  WriteSave(1, R"({"GameMode": 0, "Area": 1, "currentRoomConfig": "Chapter2_Map"})");
  Global().ChapterTypes[1] = CHAPTER_TYPE::UNLOCK_START;
  root->GameMode = GAME_MODE::TOWER;
  Icon(0).Select();
  select->EnterSelect();
  ASSERT_TRUE(select->OverwritePrompt->activeSelf());
  select->ContinueBtn->onClick.Invoke();
  EXPECT_TRUE(sl->IsLoad);
  EXPECT_EQ(root->CurrentArea, 1);
  EXPECT_EQ(root->GameMode, GAME_MODE::CHAPTER);
  EXPECT_EQ(Loaded(), "Chapter2");
}

// A save that cannot be read, or that names no chapter: the prompt goes, the player is told, and
// chapter selection stays.
TEST_F(WorldSelectTest, AContinueThatCannotOpenHidesThePromptAndStays) {
  struct Row {
    const char* body;
    const char* told;
  };
  // The first body is not valid JSON. The second can be read, but area 9 is not among the five
  // known ones; the message counts from 1 and so names chapter 10.
  for (const Row& r : {Row{"{broken", "存档无法读取，请开始新游戏"},
                       Row{R"({"GameMode": 0, "Area": 9})", "存档的章节 10 不存在，请开始新游戏"}}) {
    SCOPED_TRACE(r.body);
    // The scene of the previous row is destroyed, and a frame passes before the next one opens, so
    // the two never exist side by side.
    if (select) {
      engine::Destroy(select->gameObject());
      world.Step();
    }
    Open();
    WriteSave(1, r.body);
    Icon(0).Select();
    select->EnterSelect();
    select->ContinueGame();
    // The flag must not stay set after a failed continue, since it decides whether the next run
    // loads a save.
    EXPECT_FALSE(sl->IsLoad);
    EXPECT_FALSE(select->OverwritePrompt->activeSelf());
    EXPECT_FALSE(world.scenes().loadPending());
    EXPECT_EQ(select->Notice->text, r.told);
    EXPECT_TRUE(select->Notice->gameObject()->activeSelf());
  }
}

TEST_F(WorldSelectTest, SpaceClearsEveryChapterAndPadsTheRewardFlagsOnce) {
  struct Row {
    std::vector<bool> stored;
    std::vector<bool> after;
  };
  // Two stored flags are padded with false to five. Seven are more than there are chapters and
  // must be kept as they are, not cut.
  for (const Row& r : {Row{{true, false}, {true, false, false, false, false}},
                       Row{{false, true, false, false, false, true, true}, {false, true, false, false, false, true, true}}}) {
    SCOPED_TRACE(r.stored.size());
    Global().ChapterReward = r.stored;
    if (select) {
      engine::Destroy(select->gameObject());
      world.Step();
    }
    Open();
    select->UnlockAllRewards();
    // The second call must change nothing: neither more padding nor any reward flag altered.
    select->UnlockAllRewards();
    EXPECT_EQ(Global().ChapterReward, r.after);
    EXPECT_EQ(SavedGlobal().ChapterReward, r.after);
    for (CHAPTER_TYPE t : SavedGlobal().ChapterTypes) EXPECT_EQ(t, CHAPTER_TYPE::CLEAR);
    EXPECT_TRUE(Icon(4).Button->interactable);
    // Chapter index 2 is untaken in both rows, so once cleared it shows its reward as ready. The
    // buttons were redrawn without opening the scene again.
    EXPECT_TRUE(Icon(2).GetRewardPrompt->activeSelf());
  }
}

// The first visit's guide: after the start the hand stands on the first chapter, on a chapter it
// moves to Enter, and Enter saves the guide done and puts the hand away.
TEST_F(WorldSelectTest, TheFirstVisitGuideIsDoneOnEnter) {
  Open();
  // Open has already run one frame. The guide places its hand in this second one, after the
  // scene's first frame.
  world.Step();
  TutorialChapterSelect* guide = TutorialChapterSelect::Instance.get();
  ASSERT_NE(guide, nullptr);
  ASSERT_NE(guide->Finger.get(), nullptr);
  // Reduces a button's position to the two coordinates that the hand reports, so both can be
  // compared directly.
  auto at = [](const engine::GameObject* go) {
    const engine::Vector3 p = go->transform()->position();
    return engine::Vector2{p.x, p.y};
  };
  EXPECT_EQ(guide->Step, 1);
  EXPECT_TRUE(guide->Finger->gameObject()->activeInHierarchy());
  EXPECT_EQ(guide->Finger->Position(), at(Icon(0).Button->gameObject()));
  Icon(0).Select();
  EXPECT_EQ(guide->Step, 2);
  EXPECT_EQ(guide->Finger->Position(), at(select->EnterBtn->gameObject()));
  // Despite its name the flag means that the guide is done: it stays false on disk while the guide
  // runs and turns true on Enter.
  EXPECT_FALSE(SavedGlobal().FirstEnterChapter);
  select->EnterSelect();
  EXPECT_EQ(guide->Step, 3);
  EXPECT_TRUE(SavedGlobal().FirstEnterChapter);
  EXPECT_FALSE(guide->Finger->gameObject()->activeSelf());
}

// No chapter buttons and no Enter: the guide says so, keeps its hand hidden and still saves.
TEST_F(WorldSelectTest, TheGuideWithoutItsButtonsSaysSoAndStillFinishes) {
  Open();
  TutorialChapterSelect* guide = TutorialChapterSelect::Instance.get();
  ASSERT_NE(guide, nullptr);
  // The targets are removed between the first frame and the one in which the guide looks for them.
  select->WorldIcons.clear();
  select->EnterBtn = nullptr;
  engine::Log::Capture log(kGameLogSource);
  world.Step();
  guide->StepAction();
  // Two lines, one for each hand target that has gone: the chapter button in the frame, then Enter
  // in the step that follows.
  EXPECT_EQ(log.Count("章节选择引导: 没有手指目标"), 2u);
  EXPECT_FALSE(guide->Finger->gameObject()->activeSelf());
  // No chapter is selected, so no run starts, but the guide still reaches its last step and is
  // saved as done.
  select->EnterSelect();
  EXPECT_EQ(guide->Step, 3);
  EXPECT_TRUE(SavedGlobal().FirstEnterChapter);
}

}  // namespace
