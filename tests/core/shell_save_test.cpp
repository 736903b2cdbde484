/*
 * Checks how settings, global progress and a single run are written to JSON files and read back.
 * Most tests build a root and its save component through the fixture, call Init to load or create
 * the global data, then compare the file text with the state in memory. Data passes both ways
 * between the save component and the root, which holds diamonds, unlock pools, mixer and game
 * mode. Damaged, missing, oversized and half-written files are covered too. Files that Init should
 * find must be in place before it is called, and run saves need their path set first.
 */
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>

#include <filesystem>
#include <string>

#include "core/GameLog.h"
#include "engine/data/Log.h"
#include "support/ShellFixture.h"

namespace {

// Joins n copies with commas and none at the end, so the result fits between the brackets of a
// JSON list: "0" three times gives 0,0,0, and n of 0 gives an empty text.
std::string Repeat(const std::string& item, int n) {
  std::string s;
  for (int i = 0; i < n; ++i) s += (i ? "," : "") + item;
  return s;
}

const std::string kEmptySlot = R"({"arg1":0.0,"arg2":0.0,"arg3":0.0,"arg4":0.0,"arg5":0.0})";

using SaveFiles = ShellFixture;

TEST_F(SaveFiles, FreshInstallCreatesTheFolderAndDefaults) {
  // The two arguments set the list sizes seen in the file below: six chapters and three tower
  // counters. The 200 point counters do not depend on them.
  MakeRoot(6, 3);
  sl->InitialFigurePool = {1, 2};
  sl->InitialSacredPool = {3};
  engine::Log::Capture log;
  sl->Init();

  EXPECT_TRUE(std::filesystem::is_directory(dataDir + "/GameData"));
  EXPECT_EQ(sl->SystemSettingPath, GameData("SystemSetting.json"));
  EXPECT_EQ(sl->GlobalGameDataPath, GameData("GlobalGameData.json"));
  EXPECT_TRUE(log.Contains("没有系统存档文件"));
  EXPECT_TRUE(log.Contains("没有全局存档文件，新建存档"));
  EXPECT_FALSE(sl->IsLoad);

  // The mixer keeps its own levels: no settings file until a setting changes.
  EXPECT_FALSE(std::filesystem::exists(GameData("SystemSetting.json")));
  // Compares the whole text, so a renamed, moved or missing field fails here. A new game has the
  // first chapter unlocked, written as 1, and the others locked, written as 0.
  EXPECT_EQ(Slurp(GameData("GlobalGameData.json")),
            R"({"AgreenPrivacyPolicy":false,"Diamond":0,"BaseTutorial":false,"FirstEnterChapter":false,)"
            R"("FirstSelectHero":false,"FirstEnterGameHall":false,"ChapterTypes":[1,0,0,0,0,0],)"
            R"("ChapterLevelSchedule":[)" + Repeat(R"({"x":0.0,"y":0.0})", 6) +
                R"(],"ChapterReward":[false,false,false,false,false,false],)"
                R"("FigurePoolGlobal":[1,2],"SacredPoolGlobal":[3],"TowerEnterTimes":[0,0,0],)"
                R"("pointCheckList":[)" + Repeat("0", 200) + "]}");
  // The initial pools end up in the root as well as in the file, because the game works with the
  // root's copy.
  EXPECT_EQ(root->FigurePoolGlobal.Ids(), (std::vector<int>{1, 2}));
  EXPECT_EQ(root->SacredPoolGlobal.Ids(), (std::vector<int>{3}));
}

TEST_F(SaveFiles, SettingsAndProgressAreWrittenInFieldOrderAndReadBack) {
  MakeRoot(3, 2);
  sl->Init();
  sl->SystemSetting.MusicSwitch = false;
  sl->SystemSetting.MusicVolume = -12.5f;
  sl->SystemSetting.SoundEffectVolume = -3.25f;
  sl->SaveSystemSetting();
  // Floats keep a decimal part even when whole, so the untouched master volume is written as 0.0.
  EXPECT_EQ(Slurp(GameData("SystemSetting.json")),
            R"({"MasterSwitch":true,"MasterVolume":0.0,"MusicSwitch":false,"MusicVolume":-12.5,)"
            R"("SoundEffectSwitch":true,"SoundEffectVolume":-3.25})");

  PlayerGlobalData& g = sl->playerGlobalData;
  g.AgreenPrivacyPolicy = true;
  g.BaseTutorial = true;
  g.FirstEnterGameHall = true;
  // Chapter states are stored as numbers: CLEAR becomes 3, UNLOCK 1 and LOCK 0, which is the
  // [3,1,0] in the text below. Changing the enum values would change the meaning of existing
  // files.
  g.ChapterTypes = {CHAPTER_TYPE::CLEAR, CHAPTER_TYPE::UNLOCK, CHAPTER_TYPE::LOCK};
  g.ChapterLevelSchedule[0] = {5, 7};
  g.ChapterReward[0] = true;
  g.TowerEnterTimes = {2, 0};
  g.pointCheckList[0] = 1;
  // Diamonds live in a static property of the root, not in g, and are picked up from there when
  // the global file is written.
  GameRoot::Diamond.SetValue(7);
  root->CreateSacredUnlock({4});  // saves
  const std::string golden =
      R"({"AgreenPrivacyPolicy":true,"Diamond":7,"BaseTutorial":true,"FirstEnterChapter":false,)"
      R"("FirstSelectHero":false,"FirstEnterGameHall":true,"ChapterTypes":[3,1,0],)"
      R"("ChapterLevelSchedule":[{"x":5.0,"y":7.0},{"x":0.0,"y":0.0},{"x":0.0,"y":0.0}],)"
      R"("ChapterReward":[true,false,false],"FigurePoolGlobal":[],"SacredPoolGlobal":[4],)"
      R"("TowerEnterTimes":[2,0],"pointCheckList":[1,)" + Repeat("0", 199) + "]}";
  EXPECT_EQ(Slurp(GameData("GlobalGameData.json")), golden);

  // A new process reads both back: the mixer gets the levels, the root the diamonds and unlocks.
  engine::World second;
  // The static property survives the new world, so it is zeroed here; the 7 checked later can then
  // come only from the file.
  GameRoot::Diamond.SetValue(0);
  MakeRoot(3, 2);
  sl->Init();
  EXPECT_FALSE(sl->SystemSetting.MusicSwitch);
  EXPECT_EQ(sl->SystemSetting.SoundEffectVolume, -3.25f);
  float db = 0;
  ASSERT_TRUE(root->audioMixer->GetFloat("MusicVolume", db));
  // The file holds -12.5 for music, but its switch was saved as off, so loading sets the mixer to
  // -80 dB. The effects switch is on, and its -3.25 goes through unchanged.
  EXPECT_EQ(db, -80.f);
  ASSERT_TRUE(root->audioMixer->GetFloat("SoundEffectVolume", db));
  EXPECT_EQ(db, -3.25f);
  ASSERT_TRUE(root->audioMixer->GetFloat("MasterVolume", db));
  EXPECT_EQ(db, 0.f);
  EXPECT_EQ(GameRoot::Diamond.Value(), 7);
  EXPECT_EQ(root->SacredPoolGlobal.Ids(), (std::vector<int>{4}));
  // Saving straight after loading must give the same bytes, which shows that a round trip neither
  // drops nor adds anything.
  sl->SaveGlobalData();
  EXPECT_EQ(Slurp(GameData("GlobalGameData.json")), golden);
}

TEST_F(SaveFiles, RunSaveHoldsTheSnapshotAndUpdatesChapterProgress) {
  MakeRoot(3, 2);
  // Indexing a dic adds a default entry, so these bare lines make the ids known. Loading drops ids
  // the libraries do not hold, and the cards would be missing from the checks at the end.
  root->FigureLibConfig.dic[3];
  root->FigureLibConfig.dic[4];
  root->HeroLibConfig.dic[1001];
  root->SacredLibConfig.dic[2];
  root->ConsumablesLibConfig.dic[5];
  sl->Init();
  root->GameMode = GAME_MODE::CHAPTER;
  root->CurrentArea = 1;
  sl->currrentGameSavePath = dataDir + "/storyLevelGameSave/Chapter2_Save.json";
  std::filesystem::create_directories(dataDir + "/storyLevelGameSave");

  RunSnapshot snap;
  PlayerLevelData& d = snap.level;
  d.PlayerHeroID = 1001;
  d.CurrentLevel = 4;  // not a tower run: not kept
  d.GoldSet = 35;
  d.ExpSet = 12;
  d.PlayerCurrentHpSet = 2;
  d.PlayerHpMax = 3;
  d.PlayerCardList = {3, 4, 3};
  d.PlayerSacredList = {{2, 1}};
  d.PlayerConsumablesList = {{5, 2}};
  d.PlayerBuff[4].arg1 = 10;
  d.EngravingPlayerList = {1};  // engravings belong to the tower
  d.SelectCardEnterTime = 2;
  d.currentRoomConfig = "Chapter1_Map";
  d.IconRootNum = 4;
  d.StartPoint = 1;
  d.currentRoomPos = {2, 3};
  d.autoUpgrade = true;
  // The layer count is not a field of the run file. It comes back as the second number of the
  // chapter's progress, the 7 checked below.
  snap.MapLayerCount = 7;
  sl->SaveLevelData(snap);

  std::string buffs = R"({"arg1":10.0,"arg2":0.0,"arg3":0.0,"arg4":0.0,"arg5":0.0})";
  // A buff list has 20 slots, and unused ones are written out too: four empty, the filled slot 4,
  // then fifteen more empty.
  std::string player = Repeat(kEmptySlot, 4) + "," + buffs + "," + Repeat(kEmptySlot, 15);
  EXPECT_EQ(Slurp(sl->currrentGameSavePath),
            R"({"GameMode":0,"Area":1,"PlayerHeroID":1001,"CurrentLevel":0,"GoldSet":35,"ExpSet":12,)"
            R"("PlayerCurrentHpSet":2,"PlayerHpMax":3,"PlayerCardList":[3,4,3],)"
            R"("PlayerSacredList":[{"x":2.0,"y":1.0}],"PlayerConsumablesList":[{"x":5.0,"y":2.0}],)"
            R"("PlayerBuff":[)" + player + R"(],"EnemyBuff":[)" + Repeat(kEmptySlot, 20) +
                R"(],"EnemySacredList":[],"EngravingPlayerList":[],"EngravingEnemyList":[],)"
                R"("SelectCardEnterTime":2,"SelectSacredEnterTime":0,"SelectConsumablesEnterTime":0,)"
                R"("currentRoomConfig":"Chapter1_Map","IconRootNum":4,"StartPoint":1,)"
                R"("currentRoomPos":{"x":2.0,"y":3.0},"autoUpgrade":true})");
  // Third layer of a seven-layer map in chapter 2.
  EXPECT_EQ(sl->playerGlobalData.ChapterLevelSchedule[1], (engine::Vector2{3, 7}));
  // Saving the run also wrote the global file, so the progress is on disk without a call to
  // SaveGlobalData.
  EXPECT_NE(Slurp(GameData("GlobalGameData.json")).find(R"({"x":3.0,"y":7.0})"), std::string::npos);

  // Continuing: a fresh record from the file, and the root switches to the saved mode.
  sl->playerLevelData = PlayerLevelData{};
  // Moves the root to another mode first, so that finding CHAPTER afterwards proves it was taken
  // from the file.
  root->GameMode = GAME_MODE::TOWER;
  sl->LoadLevelData();
  EXPECT_TRUE(sl->IsLoad);
  EXPECT_EQ(root->GameMode, GAME_MODE::CHAPTER);
  EXPECT_EQ(sl->playerLevelData.PlayerCardList, (std::vector<int>{3, 4, 3}));
  EXPECT_EQ(sl->playerLevelData.PlayerBuff[4].arg1, 10.f);
  EXPECT_EQ(sl->playerLevelData.currentRoomPos, (engine::Vector2{2, 3}));
}

TEST_F(SaveFiles, MissingRunSaveLeavesIsLoadClear) {
  MakeRoot();
  sl->Init();
  // Set by hand so the test can tell a flag that the failed load clears from one that was never
  // set.
  sl->IsLoad = true;
  sl->currrentGameSavePath = dataDir + "/TowerLevelGameSave/TowerLevel_Save.json";
  engine::Log::Capture log;
  sl->LoadLevelData();
  EXPECT_FALSE(sl->IsLoad);
  EXPECT_TRUE(log.Contains("没有存档文件"));
}

// Truncated or garbled files are moved aside and the game goes on with defaults.
TEST_F(SaveFiles, UnreadableFilesAreQuarantinedAndDefaultsUsed) {
  // The three texts fail in different ways: one stops in the middle of a key, one is not JSON at
  // all, and one is valid JSON whose top level is a list where an object is needed.
  for (const std::string& bad : {std::string(R"({"AgreenPrivacyPolicy":true,"Diamond":9,"Chapt)"),
                                std::string("\x01\x02 not json"), std::string("[1,2,3]")}) {
    SCOPED_TRACE(bad);
    engine::World w;
    // Removes what the previous round left, including its .bad files, so the quarantined text
    // compared below belongs to this round.
    std::filesystem::remove_all(dataDir + "/GameData");
    Put(GameData("GlobalGameData.json"), bad);
    Put(GameData("SystemSetting.json"), bad);
    GameRoot::Diamond.SetValue(0);
    MakeRoot(3, 1);
    sl->InitialFigurePool = {1};
    engine::Log::Capture log;
    sl->Init();
    EXPECT_EQ(Slurp(GameData("GlobalGameData.json.bad")), bad);
    EXPECT_EQ(Slurp(GameData("SystemSetting.json.bad")), bad);
    EXPECT_TRUE(log.Contains("kept aside"));
    // A damaged settings file must not be reported as a missing one; the two cases have separate
    // messages.
    EXPECT_FALSE(log.Contains("没有系统存档文件"));
    EXPECT_FALSE(std::filesystem::exists(GameData("SystemSetting.json")));
    // The cut-off text did contain true for the consent and 9 diamonds. Neither may get through: a
    // file that cannot be read whole counts for nothing, not for the part before the break.
    EXPECT_FALSE(sl->playerGlobalData.AgreenPrivacyPolicy);
    EXPECT_EQ(GameRoot::Diamond.Value(), 0);
    EXPECT_EQ(sl->playerGlobalData.ChapterTypes.size(), 3u);
    EXPECT_EQ(root->FigurePoolGlobal.Ids(), (std::vector<int>{1}));
    // Fresh files replace them.
    EXPECT_NE(Slurp(GameData("GlobalGameData.json")).find(R"("ChapterTypes":[1,0,0])"), std::string::npos);
  }

  MakeRoot();
  sl->Init();
  sl->currrentGameSavePath = dataDir + "/run.json";
  // A run save gets the same treatment: the broken text moves to a .bad file next to it, and
  // IsLoad stays clear so the game does not continue from it.
  Put(sl->currrentGameSavePath, R"({"GameMode":2,"GoldSet")");
  sl->LoadLevelData();
  EXPECT_FALSE(sl->IsLoad);
  EXPECT_TRUE(std::filesystem::exists(dataDir + "/run.json.bad"));
}

TEST_F(SaveFiles, AWriteThatFailsMidwayKeepsThePreviousFile) {
  MakeRoot(3, 1);
  sl->Init();
  const std::string before = Slurp(GameData("GlobalGameData.json"));
  // The content has to be well above the 64-byte limit set below, or the new file would fit and
  // nothing would fail.
  ASSERT_GT(before.size(), 200u);

  // The disk fills up after 64 bytes of the new file.
  struct rlimit old {};
  ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &old), 0);
  // Going over the file size limit raises SIGXFSZ, which ends the process by default. With the
  // signal ignored, the write returns an error that the save code can handle.
  auto oldHandler = signal(SIGXFSZ, SIG_IGN);
  struct rlimit small = old;
  // Only the soft limit is lowered. An ordinary process may raise that again up to the hard limit,
  // but could not undo a lowered hard limit.
  small.rlim_cur = 64;
  ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
  sl->playerGlobalData.AgreenPrivacyPolicy = true;
  engine::Log::Capture log;
  sl->SaveGlobalData();
  // Limit and handler are restored before the checks, because the limit holds for the whole
  // process and would also cut off a test log written to a file.
  setrlimit(RLIMIT_FSIZE, &old);
  signal(SIGXFSZ, oldHandler);

  EXPECT_EQ(Slurp(GameData("GlobalGameData.json")), before);
  EXPECT_FALSE(log.Contains("保存成功"));
  // The failed attempt must not leave a partial temporary file in the folder either.
  for (const auto& e : std::filesystem::directory_iterator(dataDir + "/GameData"))
    EXPECT_EQ(e.path().string().find(".tmp"), std::string::npos) << e.path();
}

// Files from older builds or other hands: lists grow to the sizes the game indexes them by and
// are cut at them, and unlocks already in the root are added to.
TEST_F(SaveFiles, GlobalListsArePaddedAndCappedAtTheBuildsSizes) {
  // A stored file and the list lengths expected once it is loaded. They are the same in the three
  // cases, since they depend on the build and not on the file.
  struct Case {
    std::string file;
    std::size_t types, schedule, reward, tower, points;
  };
  const std::vector<Case> cases = {
      // Three chapters stored, five in the build.
      {R"({"ChapterTypes":[3,1,0],"ChapterLevelSchedule":[{"x":1,"y":5}],"ChapterReward":[true]})", 5, 5, 5, 4, 200},
      // More than the build holds: cut to its sizes (the file is kept aside first).
      {R"({"ChapterTypes":[1,0,0,0,0,0,0],"ChapterReward":[false,false,false,false,false,false,false],)"
       R"("TowerEnterTimes":[1,1,1,1,1,1],"pointCheckList":[)" + Repeat("2", 210) + "]}",
       5, 5, 5, 4, 200},
      // No counters at all.
      {R"({"pointCheckList":[]})", 5, 5, 5, 4, 200},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    engine::World w;
    Put(GameData("GlobalGameData.json"), c.file);
    // Five chapters and four tower counters give the 5, 5, 5 and 4 in the cases; the 200 points
    // are fixed.
    MakeRoot(5, 4);
    engine::Log::Capture log;
    sl->Init();
    const PlayerGlobalData& g = sl->playerGlobalData;
    EXPECT_EQ(g.ChapterTypes.size(), c.types);
    EXPECT_EQ(g.ChapterLevelSchedule.size(), c.schedule);
    EXPECT_EQ(g.ChapterReward.size(), c.reward);
    EXPECT_EQ(g.TowerEnterTimes.size(), c.tower);
    EXPECT_EQ(g.pointCheckList.size(), c.points);
    // Picks out the first case. Its list ends at index 2, so index 3 is filled in as locked, while
    // the stored progress and reward at index 0 keep their values.
    if (c.file.find("[3,1,0]") != std::string::npos) {
      EXPECT_EQ(g.ChapterTypes[3], CHAPTER_TYPE::LOCK);
      EXPECT_EQ(g.ChapterLevelSchedule[0], (engine::Vector2{1, 5}));
      EXPECT_TRUE(g.ChapterReward[0]);
    }
    if (c.file.find(R"("pointCheckList":[])") != std::string::npos) {
      EXPECT_TRUE(log.Contains("打点列表为空，设置默认值"));
    }
  }
}

TEST_F(SaveFiles, EmptyStoredUnlocksFallBackToTheInitialPools) {
  Put(GameData("GlobalGameData.json"), R"({"FigurePoolGlobal":[],"SacredPoolGlobal":[9]})");
  MakeRoot();
  root->FigurePoolGlobal.Add(40);  // already unlocked in this process
  sl->InitialFigurePool = {1, 2};
  sl->InitialSacredPool = {3};
  sl->Init();
  // The stored figure list is empty, so the initial 1 and 2 are added behind the 40 already there.
  // The stored sacred list has an entry, so its initial 3 is not used.
  EXPECT_EQ(root->FigurePoolGlobal.Ids(), (std::vector<int>{40, 1, 2}));
  EXPECT_EQ(root->SacredPoolGlobal.Ids(), (std::vector<int>{9}));
  sl->SaveGlobalData();
  EXPECT_NE(Slurp(GameData("GlobalGameData.json")).find(R"("FigurePoolGlobal":[40,1,2],"SacredPoolGlobal":[9])"),
            std::string::npos);
}

// A run save is outside input: it starts from a fresh record and carries in only what the game
// knows.
TEST_F(SaveFiles, RunSaveFromOutsideIsCleanedOnLoad) {
  MakeRoot();
  root->FigureLibConfig.dic[3];
  root->HeroLibConfig.dic[1001];
  root->SacredLibConfig.dic[2];
  root->ConsumablesLibConfig.dic[5];
  root->EngravingLibConfig.dic[1];
  sl->Init();
  sl->currrentGameSavePath = dataDir + "/run.json";
  sl->playerLevelData.GoldSet = 999;  // left over from an earlier run
  sl->playerLevelData.autoUpgrade = true;
  // Known ids stay, repeats included, so the cards 3, 77, 3, 1500 become 3, 3. Sacred 66,
  // consumable 6 and engraving 8 are dropped. The 25 player buffs are cut to the fixed size, the
  // single enemy buff is padded to it, and a room name that is really a path comes back empty.
  Put(sl->currrentGameSavePath,
      R"({"GameMode":2,"PlayerHeroID":1001,"PlayerCardList":[3,77,3,1500],)"
      R"("PlayerSacredList":[{"x":2,"y":1},{"x":66,"y":1}],"PlayerConsumablesList":[{"x":5,"y":1},{"x":6,"y":1}],)"
      R"("PlayerBuff":[)" + Repeat(R"({"arg1":1})", 25) + R"(],"EnemyBuff":[{"arg1":2}],)"
      R"("EngravingPlayerList":[1,8],"currentRoomConfig":"../../etc/passwd"})");
  engine::Log::Capture log;
  sl->LoadLevelData();
  ASSERT_TRUE(sl->IsLoad);
  const PlayerLevelData& d = sl->playerLevelData;
  EXPECT_EQ(d.GoldSet, 0);
  EXPECT_FALSE(d.autoUpgrade);
  EXPECT_EQ(d.PlayerCardList, (std::vector<int>{3, 3}));
  ASSERT_EQ(d.PlayerSacredList.size(), 1u);
  ASSERT_EQ(d.PlayerConsumablesList.size(), 1u);
  EXPECT_EQ(d.EngravingPlayerList, (std::vector<int>{1}));
  EXPECT_EQ(d.PlayerBuff.size(), static_cast<std::size_t>(GlobalBuffSize));
  // Slot 19 is the last one kept and still holds its stored value, so the cut takes entries from
  // the end.
  EXPECT_EQ(d.PlayerBuff[19].arg1, 1.f);
  ASSERT_EQ(d.EnemyBuff.size(), static_cast<std::size_t>(GlobalBuffSize));
  EXPECT_EQ(d.EnemyBuff[0].arg1, 2.f);
  EXPECT_EQ(d.EnemyBuff[1].arg1, 0.f);
  EXPECT_EQ(d.currentRoomConfig, "");
  EXPECT_EQ(root->GameMode, GAME_MODE::TOWER);
  EXPECT_TRUE(log.Contains("77"));
  EXPECT_TRUE(log.Contains("1500"));
}

TEST_F(SaveFiles, PointChecksCountOnlyWithTheServices) {
  MakeRoot();
  sl->Init();
  const std::string before = Slurp(GameData("GlobalGameData.json"));
  // With the services off, the call changes neither the counter nor the file.
  root->UseTap = false;
  sl->PointCheckAdd(1, "first_start_game", POINT_CHECK_TYPE::FIRST);
  EXPECT_EQ(sl->playerGlobalData.pointCheckList[1], 0);
  EXPECT_EQ(Slurp(GameData("GlobalGameData.json")), before);

  root->UseTap = true;
  // A FIRST point stops at one however often it is reported, so two calls give 1. A NULL_ point
  // counts each call, so three calls give 3.
  for (int i = 0; i < 2; ++i) sl->PointCheckAdd(1, "first_start_game", POINT_CHECK_TYPE::FIRST);
  for (int i = 0; i < 3; ++i) sl->PointCheckAdd(20, "first_active_start", POINT_CHECK_TYPE::NULL_);
  EXPECT_EQ(sl->playerGlobalData.pointCheckList[1], 1);
  EXPECT_EQ(sl->playerGlobalData.pointCheckList[20], 3);
  sl->PointCheckAdd(250, "outside", POINT_CHECK_TYPE::NULL_);  // logged and skipped
  // No save is called here: the counter reached the file through PointCheckAdd itself, with slot 0
  // untouched and slot 1 at one.
  EXPECT_NE(Slurp(GameData("GlobalGameData.json")).find(R"("pointCheckList":[0,1,)"), std::string::npos);
}

}  // namespace
