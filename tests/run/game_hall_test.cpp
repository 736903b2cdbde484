/*
 * Drives the game hall through its buttons and checks what each press leaves behind: the in-memory
 * save state, the files under the data folder and the scene asked for. A test first sets the
 * global progress and any save files, then calls Open, which builds the hall from its template and
 * steps the world once. Click runs a button's handler directly, and Loaded takes the step that
 * turns a pending load into the active scene. The global progress lives both in memory and in a
 * file, so tests that care about saving read the file back through SavedGlobal.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>

#include "../battle/support/BattleFixture.h"
#include "core/GameLog.h"
#include "engine/input/Input.h"
#include "engine/platform/FakeServices.h"
#include "engine/ui/Button.h"
#include "run/RunEntry.h"
#include "run/hall/GameHallController.h"
#include "run/hall/TutorialGameHall.h"

namespace {

// The fixture base takes its systems in its constructor, so the platform switch has to be passed
// in there; SetUp would be too late for it.
engine::EngineSystems WithPlatform() {
  engine::EngineSystems s;
  s.platform = true;  // the fake service's answers
  return s;
}

// The hall from its scene template over the fixture's root, with a fake account service and the
// scenes it leads to standing empty.
class GameHallTest : public BattleFixture {
 protected:
  GameHallTest() : BattleFixture(WithPlatform()) {}
  void SetUp() override {
    BattleFixture::SetUp();
    // The scenes are registered with empty bodies, so a load can finish and change the active
    // scene name without building any content.
    for (const char* name : {"ChapterSelect", "Battle_Tower", "RoomEditor", "Battle_Tutorial"})
      world.scenes().Register(name, [] {});
    auto owned = std::make_unique<engine::FakeServices>();
    // The raw pointer is taken before the move empties the owner. From then on root owns the
    // service and the test only borrows it.
    fake = owned.get();
    root->Platform = std::move(owned);
  }
  // Can be called again within one test. The old hall is destroyed and a step is run first, so
  // that lookups by name and the hall's own state come from the new one. A failed ASSERT here
  // returns from Open only, not from the calling test.
  void Open() {
    if (hallObject) {
      engine::Destroy(hallObject.get());
      world.Step();
    }
    engine::GameObject* scene = engine::Instantiate(GameHallController::kSceneTemplate);
    ASSERT_NE(scene, nullptr);
    hallObject = scene;
    hall = scene->GetComponent<GameHallController>();
    ASSERT_NE(hall, nullptr);
    world.Step();
  }
  // Space opens the test panel, which stays shown.
  void OpenTestPanel() {
    // The key is down for exactly one step. The second step runs with the input cleared, which
    // shows that the panel does not depend on the key being held.
    engine::Input::SetKey(engine::KeyCode::Space, true);
    world.Step();
    engine::Input::Reset();
    world.Step();
    EXPECT_TRUE(hall->TestBtnList->activeSelf());
  }
  // Invokes the handler without pointer input, so a press here says nothing about whether a player
  // could reach the button. The named object must carry a Button.
  void Click(const std::string& name) {
    engine::GameObject* go = world.Find(name);
    ASSERT_NE(go, nullptr) << name;
    go->GetComponent<engine::Button>()->onClick.Invoke();
  }
  // The scene a click led to, once loaded; empty when none was asked for.
  std::string Loaded() {
    // Asked before the step, because the step completes the load. Without this check the name of
    // whatever scene is already active would be taken for the result of a click.
    if (!world.scenes().loadPending()) return "";
    world.Step();
    return world.scenes().activeSceneName();
  }
  std::string GlobalFile() const { return engine::Files::ReadText(sl->GlobalGameDataPath).value_or(""); }
  // EXPECT is used because gtest's fatal assertions need a void function. A failed load is
  // reported and the test goes on with what is in g.
  PlayerGlobalData SavedGlobal() const {
    PlayerGlobalData g;
    EXPECT_EQ(engine::Files::LoadJsonFile(sl->GlobalGameDataPath, g), engine::LoadResult::Ok);
    return g;
  }
  std::string TowerSave() const { return dataDir + "/TowerLevelGameSave/TowerLevel_Save.json"; }

  engine::FakeServices* fake = nullptr;
  // Belongs to the current hall object and is replaced by each Open, so a copy kept from before an
  // Open must not be used.
  GameHallController* hall = nullptr;
  engine::Ref<engine::GameObject> hallObject;
};

TEST_F(GameHallTest, TheTowerOpensOnlyAfterTheGuideAndTheThirdChapter) {
  // One row is a starting state and what a press on the tower button does with it. An empty scene
  // means that no load is asked for.
  struct Row {
    const char* name;
    bool guideDone;
    std::vector<CHAPTER_TYPE> chapters;
    bool towerSave;
    bool lockShown, promptShown;
    const char* scene;
  };
  const auto L = CHAPTER_TYPE::LOCK, U = CHAPTER_TYPE::UNLOCK, C = CHAPTER_TYPE::CLEAR;
  // The rows vary one condition at a time. With the guide not done, even a cleared third chapter
  // gives neither lock nor prompt. A list of two chapters has no third entry and has to count as
  // locked. With everything met, an existing save decides between the prompt and opening at once.
  const std::vector<Row> rows = {
      {"guide not done", false, {C, C, C, U, L}, false, false, false, ""},
      {"third chapter only unlocked", true, {C, C, U, L, L}, false, true, false, ""},
      {"fewer than three chapters", true, {C, C}, false, true, false, ""},
      {"cleared, no save", true, {C, C, C, U, L}, false, false, false, "Battle_Tower"},
      {"cleared, a save", true, {C, C, C, U, L}, true, false, true, ""},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    // The rows share one data folder, so a save written by an earlier row must not reach the next.
    std::filesystem::remove_all(dataDir + "/TowerLevelGameSave");
    if (row.towerSave) {
      std::filesystem::create_directories(dataDir + "/TowerLevelGameSave");
      std::ofstream(TowerSave()) << R"({"GameMode": 2})";
    }
    sl->playerGlobalData.FirstEnterGameHall = row.guideDone;
    sl->playerGlobalData.ChapterTypes = row.chapters;
    sl->currrentGameSavePath.clear();
    // These start values are the opposite of what opening the tower leaves, so an untouched value
    // and a changed one can be told apart afterwards.
    sl->IsLoad = true;
    root->UseTap = true;
    root->GameMode = GAME_MODE::CHAPTER;
    Open();
    Click("TowerBtn");
    EXPECT_EQ(hall->TowerlockText->activeSelf(), row.lockShown);
    EXPECT_EQ(hall->OverwritePrompt->activeSelf(), row.promptShown);
    const bool opened = std::string(row.scene) == "Battle_Tower";
    // The path is set as soon as guide and chapter allow the tower, even if only the prompt
    // appears. In the last row it already names the tower save while the mode is still CHAPTER.
    EXPECT_EQ(sl->currrentGameSavePath, row.lockShown || !row.guideDone ? "" : TowerSave());
    EXPECT_EQ(root->GameMode, opened ? GAME_MODE::TOWER : GAME_MODE::CHAPTER);
    // Opening without a save starts a new run, so the load flag drops; in the other rows it keeps
    // its start value.
    EXPECT_EQ(sl->IsLoad, !opened);
    if (opened) {
      EXPECT_EQ(sl->playerGlobalData.pointCheckList.at(153), 1);
    }
    // Comes last because its step may switch scenes, and the checks above still need the hall's
    // objects.
    EXPECT_EQ(Loaded(), row.scene);
  }
}

TEST_F(GameHallTest, ThePromptSaysWhenTheTowerSaveCannotBeReadAndANewGameLeavesItForTheFirstAutosave) {
  sl->playerGlobalData.FirstEnterGameHall = true;
  sl->playerGlobalData.ChapterTypes = {CHAPTER_TYPE::CLEAR, CHAPTER_TYPE::CLEAR, CHAPTER_TYPE::CLEAR};
  std::filesystem::create_directories(dataDir + "/TowerLevelGameSave");
  // The text is not valid JSON, yet the prompt must appear: the file's presence decides that, and
  // its content matters only on continuing.
  std::ofstream(TowerSave()) << "{broken";
  Open();
  Click("TowerBtn");
  ASSERT_TRUE(hall->OverwritePrompt->activeSelf());
  Click("ContinueTowerGameBtn");
  // A failed read must leave the player in the prompt, with the notice, instead of loading a scene
  // without a run.
  EXPECT_FALSE(world.scenes().loadPending());
  EXPECT_TRUE(hall->OverwritePrompt->activeSelf());
  EXPECT_EQ(world.Find("PromptNotice")->GetComponent<engine::Text>()->text, "存档无法读取，请开始新游戏");
  Click("OverwritePromptCloseBtn");
  EXPECT_FALSE(hall->OverwritePrompt->activeSelf());

  // Opening the stream truncates the file, so valid JSON replaces the broken text. The hall is not
  // reopened, so the prompt also has to work a second time.
  std::ofstream(TowerSave()) << R"({"GameMode": 2, "CurrentLevel": 1})";
  Click("TowerBtn");
  Click("NewTowerGameBtn");
  EXPECT_FALSE(sl->IsLoad);
  EXPECT_EQ(root->GameMode, GAME_MODE::TOWER);
  // Starting a new game drops the load flag but does not delete the old run's file.
  EXPECT_TRUE(std::filesystem::exists(TowerSave()));
  EXPECT_EQ(Loaded(), "Battle_Tower");
}

// Only a run kept in the story folder is continued as a chapter: a readable tower save stays put.
TEST_F(GameHallTest, ContinuingAChapterTakesOnlyAStorySaveAndLoadsItsArea) {
  // Area 0 in a save leads to this scene name, which must also be registered for the load to
  // succeed.
  root->AreaSceanName = {{0, "Chapter1"}};
  world.scenes().Register("Chapter1", [] {});
  Open();
  std::filesystem::create_directories(dataDir + "/TowerLevelGameSave");
  // This save carries an area that does have a scene, so a missing area cannot be the reason for
  // the refusal.
  std::ofstream(TowerSave()) << R"({"GameMode": 2, "Area": 0})";
  sl->currrentGameSavePath = TowerSave();
  {
    engine::Log::Capture game{kGameLogSource};
    hall->ContinueChapterGame();
    EXPECT_TRUE(game.Contains("继续章节: 当前存档不是章节存档"));
  }
  EXPECT_FALSE(world.scenes().loadPending());
  EXPECT_NE(root->GameMode, GAME_MODE::TOWER);  // the tower save was not read

  // Same hall, same call, but the path now lies in the story folder: area 0 becomes CurrentArea 0
  // and leads to Chapter1.
  sl->currrentGameSavePath = SystemSL::StoryPath("Chapter1");
  std::ofstream(sl->currrentGameSavePath) << R"({"GameMode": 0, "Area": 0})";
  hall->ContinueChapterGame();
  EXPECT_TRUE(sl->IsLoad);
  EXPECT_EQ(root->CurrentArea, 0);
  EXPECT_EQ(Loaded(), "Chapter1");
}

// The hand stands on the chapter button from 0.05 s on; the press saves the guide done and puts
// the hand away, also when it comes before the hand.
TEST_F(GameHallTest, TheFirstChapterPressFinishesTheHallGuide) {
  // With 0 extra frames the press comes before the hand appears and the guide is still at step 0;
  // after 10 the hand is out and the step is 1.
  for (int framesBefore : {0, 10}) {
    SCOPED_TRACE(framesBefore);
    sl->playerGlobalData.FirstEnterGameHall = false;
    // The file is set back too. Otherwise the second round could read the finished guide that the
    // first round saved.
    sl->SaveGlobalData();
    Open();
    for (int i = 0; i < framesBefore; ++i) world.Step();
    TutorialGameHall* guide = TutorialGameHall::Instance.get();
    ASSERT_NE(guide, nullptr);
    ASSERT_NE(guide->Finger.get(), nullptr);
    EXPECT_EQ(guide->Step, framesBefore ? 1 : 0);
    EXPECT_EQ(guide->Finger->gameObject()->activeInHierarchy(), framesBefore > 0);
    if (framesBefore) {
      const engine::Vector3 button = world.Find("EnterChapterBtn")->transform()->position();
      // The hand takes the button's world x and y; z is dropped.
      EXPECT_EQ(guide->Finger->Position(), (engine::Vector2{button.x, button.y}));
      EXPECT_FALSE(guide->Finger->moving);
    }
    // Pressed before the chapter button, since that press finishes the guide and would open the
    // way to the editor.
    Click("RoomEditorBtn");  // before the guide is done the editor stays shut
    EXPECT_FALSE(world.scenes().loadPending());
    Click("EnterChapterBtn");
    EXPECT_TRUE(sl->playerGlobalData.FirstEnterGameHall);
    EXPECT_TRUE(SavedGlobal().FirstEnterGameHall);
    EXPECT_FALSE(guide->Finger->gameObject()->activeSelf());
    EXPECT_EQ(root->GameMode, GAME_MODE::CHAPTER);
    EXPECT_EQ(Loaded(), "ChapterSelect");
  }
}

TEST_F(GameHallTest, AHallGuideWithoutItsButtonOrHandSaysSoAndStillFinishes) {
  sl->playerGlobalData.FirstEnterGameHall = false;
  sl->SaveGlobalData();
  Open();
  TutorialGameHall* guide = TutorialGameHall::Instance.get();
  ASSERT_NE(guide, nullptr);
  engine::GameObject* hand = guide->Finger->gameObject();
  // Cleared after Open but before the hand is due, so the guide finds its target missing at the
  // moment it wants to point at it.
  guide->NewGameBtn = nullptr;
  engine::Log::Capture log(kGameLogSource);
  for (int i = 0; i < 5; ++i) world.Step();
  EXPECT_TRUE(log.Contains("大厅引导: 没有手指目标"));
  EXPECT_FALSE(hand->activeSelf());
  guide->Finger = nullptr;
  Click("EnterChapterBtn");
  // Step 2 is the finished state. It has to be reached and saved even with both references gone,
  // or the guide would come back on the next visit.
  EXPECT_EQ(guide->Step, 2);
  EXPECT_TRUE(SavedGlobal().FirstEnterGameHall);
}

TEST_F(GameHallTest, ResetChapterDeletesTheChapterRunsButLeavesTheGlobalFileForTheNextSave) {
  sl->playerGlobalData.ChapterTypes = {CHAPTER_TYPE::CLEAR, CHAPTER_TYPE::CLEAR, CHAPTER_TYPE::UNLOCK_START,
                                       CHAPTER_TYPE::LOCK, CHAPTER_TYPE::LOCK};
  // Two entries go in and five come out, so the reset replaces the list instead of only clearing
  // the entries it finds.
  sl->playerGlobalData.ChapterReward = {true, true};
  sl->SaveGlobalData();
  const std::string before = GlobalFile();
  const std::string story = dataDir + "/storyLevelGameSave";
  // Also creates the story folder that the two files below need. The subfolder itself must
  // survive, as only the run files are deleted.
  std::filesystem::create_directories(story + "/keep");
  std::ofstream(story + "/Chapter1_Save.json") << "{}";
  std::ofstream(story + "/Chapter3_Save.json") << "{}";
  std::filesystem::create_directories(dataDir + "/TowerLevelGameSave");
  std::ofstream(TowerSave()) << "{}";
  Open();
  OpenTestPanel();
  Click("ResetChapter");
  const auto L = CHAPTER_TYPE::LOCK;
  EXPECT_EQ(sl->playerGlobalData.ChapterTypes, (std::vector<CHAPTER_TYPE>{CHAPTER_TYPE::UNLOCK, L, L, L, L}));
  EXPECT_EQ(sl->playerGlobalData.ChapterReward, std::vector<bool>(5, false));
  EXPECT_FALSE(std::filesystem::exists(story + "/Chapter1_Save.json"));
  EXPECT_FALSE(std::filesystem::exists(story + "/Chapter3_Save.json"));
  EXPECT_TRUE(std::filesystem::is_directory(story + "/keep"));
  EXPECT_TRUE(std::filesystem::exists(TowerSave()));
  // The reset changes memory only: the file still holds the text saved before the hall was opened.
  EXPECT_EQ(GlobalFile(), before);
}

TEST_F(GameHallTest, UnlockAllTakesEveryFriendlyUnitAndEveryRelicButTheSpecialOnesInLibraryOrder) {
  // Relic 9 is SPECIAL and must be left out, while relic 4 is EPIC and must be taken, so the
  // expected list ends at 4.
  root->SacredLibConfig.dic[9] = Relic(9, RANK::SPECIAL, SACRED_EXECUTE_TYPE::SUSTAIN);
  root->SacredLibConfig.dic[4] = Relic(4, RANK::EPIC, SACRED_EXECUTE_TYPE::SUSTAIN);
  Open();
  OpenTestPanel();
  // Starts after the panel is open, so that lines logged on the way there do not shift the two
  // lines checked by index below.
  engine::Log::Capture log("game");
  Click("UnlockAllFigureToGlobalFigurePool");
  const std::vector<int> units = {1, 2, 3, 4, 5}, relics = {1, 2, 3, 4};
  EXPECT_EQ(root->FigurePoolGlobal.Ids(), units);
  EXPECT_EQ(root->SacredPoolGlobal.Ids(), relics);
  const PlayerGlobalData saved = SavedGlobal();
  EXPECT_EQ(saved.FigurePoolGlobal, units);
  EXPECT_EQ(saved.SacredPoolGlobal, relics);
  const std::vector<std::string> lines = log.Texts();
  ASSERT_GE(lines.size(), 2u);
  EXPECT_EQ(lines[0], "解锁所有非敌方单位到玩家全局卡池");
  EXPECT_EQ(lines[1], "解锁所有圣物玩家全局卡池");

  Click("ResetGlobalFigurePool");
  // One button puts both pools back, units to 1 to 3 and relics to 1 and 2, and saves them.
  EXPECT_EQ(root->FigurePoolGlobal.Ids(), (std::vector<int>{1, 2, 3}));
  EXPECT_EQ(SavedGlobal().SacredPoolGlobal, (std::vector<int>{1, 2}));
}

TEST_F(GameHallTest, TestPanelButtonsChangeAndSaveTheGlobalProgress) {
  // A reference to the live data, so it also shows what the clicks change.
  PlayerGlobalData& g = sl->playerGlobalData;
  g.ChapterTypes = {CHAPTER_TYPE::CLEAR, CHAPTER_TYPE::CLEAR, CHAPTER_TYPE::LOCK};
  g.pointCheckList.assign(g.pointCheckList.size(), 2);
  g.TowerEnterTimes.assign(3, 4);
  Open();
  OpenTestPanel();
  Click("UnlockChapter");
  // The first chapter keeps CLEAR and the later ones become UNLOCK, so the second loses its CLEAR.
  EXPECT_EQ(SavedGlobal().ChapterTypes,
            (std::vector<CHAPTER_TYPE>{CHAPTER_TYPE::CLEAR, CHAPTER_TYPE::UNLOCK, CHAPTER_TYPE::UNLOCK}));
  Click("ClearPointCheck");
  for (int count : SavedGlobal().pointCheckList) ASSERT_EQ(count, 0);
  Click("ClearTowerEnterTime");
  EXPECT_EQ(SavedGlobal().TowerEnterTimes, std::vector<int>(3, 0));

  // The tutorial starts over only once the hall guide was done.
  g.BaseTutorial = true;
  // The hall guide is not done yet at this point, so the press must change nothing and load
  // nothing.
  Click("ResetTutorial");
  EXPECT_TRUE(g.BaseTutorial);
  EXPECT_FALSE(world.scenes().loadPending());
  g.FirstEnterGameHall = g.FirstEnterChapter = g.FirstSelectHero = true;
  Click("ResetTutorial");
  const PlayerGlobalData reset = SavedGlobal();
  EXPECT_FALSE(reset.BaseTutorial || reset.FirstEnterChapter || reset.FirstSelectHero || reset.FirstEnterGameHall);
  EXPECT_EQ(sl->currrentGameSavePath, dataDir + "/storyLevelGameSave/Tutorial_Save.json");
  EXPECT_FALSE(sl->IsLoad);
  EXPECT_EQ(root->GameMode, GAME_MODE::TUTORIAL);
  EXPECT_EQ(Loaded(), "Battle_Tutorial");
}

TEST_F(GameHallTest, TheNicknameIsShownAsPlainTextAndAnAvatarAddressFailsWithAnError) {
  root->UseTap = true;
  engine::PlatformUser user;
  user.objectId = "u1";
  // The .invalid domain is reserved and never resolves, so no picture can come from it and the
  // placeholder sprite has to stay.
  user.fields = {{"nickname", "<b>旅人</b>"}, {"avatar", "https://example.invalid/a.png"}};
  fake->currentUser = user;
  engine::Log::Capture log("game");
  Open();
  world.Step();
  EXPECT_EQ(hall->playerName->text, "<b>旅人</b>");
  // With rich text off, the tags in the name appear as typed and cannot style the label.
  EXPECT_FALSE(hall->playerName->richText);
  EXPECT_EQ(hall->playerPhoto->sprite, "emoji/👤");
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "头像下载失败"));
}

TEST_F(GameHallTest, LogoutClearsTheConsentEndsThePlayTimeCheckAndTheHallStays) {
  sl->playerGlobalData.AgreenPrivacyPolicy = true;
  // The consent is first stored as given, so finding it withdrawn in the file proves that logging
  // out saved it.
  sl->SaveGlobalData();
  Open();
  Click("LogoutBtn");
  EXPECT_FALSE(sl->playerGlobalData.AgreenPrivacyPolicy);
  EXPECT_FALSE(SavedGlobal().AgreenPrivacyPolicy);
  // Compares the whole call list: the logout comes before the end of the play time check, and
  // opening the hall has made no recorded call.
  EXPECT_EQ(fake->calls, (std::vector<std::string>{"Logout", "ExitPlayTimeCheck"}));
  EXPECT_FALSE(world.scenes().loadPending());
  EXPECT_NE(world.Find("EnterChapterBtn"), nullptr);
}

}  // namespace
