/*
 * Checks how a battle scene starts from a saved run, from a fresh run and in test mode. A test
 * fills the save system's level data and its IsLoad flag, builds the scene, adjusts the manager or
 * tower, and lets one world step run the start-up; StartScene is used where nothing needs
 * adjusting in between. The saved values then have to turn up in the manager, tower, lineup and
 * screens, trimmed where they are out of range. The step also autosaves, so the level data read
 * afterwards may differ from what the test put in.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <functional>

#include "battle/StandInLineup.h"
#include "core/GlobalCard.h"
#include "engine/data/Json.h"
#include "run/GlobalCardList.h"
#include "run/RoomIcon.h"
#include "run/UIMap.h"
#include "support/BattleFixture.h"

namespace {

// A run save as the game writes it, by hand: a tower run on level 1 with a relic and engravings.
constexpr const char* kTowerSave = R"({
  "GameMode": 2, "Area": 0, "PlayerHeroID": 1001, "CurrentLevel": 1,
  "GoldSet": 57, "ExpSet": 12, "PlayerCurrentHpSet": 2, "PlayerHpMax": 4,
  "PlayerCardList": [1, 3, 3],
  "PlayerSacredList": [{"x": 1, "y": 2}, {"x": 3, "y": 1}],
  "PlayerConsumablesList": [{"x": 2, "y": 5}],
  "PlayerBuff": [{"arg1": 1, "arg2": 0, "arg3": 0, "arg4": 0, "arg5": 0}, {"arg1": 0}, {"arg1": 0}, {"arg1": 0},
                 {"arg1": 3}, {"arg1": 0}, {"arg1": 0}, {"arg1": 2}, {"arg1": 0}, {"arg1": 0},
                 {"arg1": 0}, {"arg1": 0}, {"arg1": 0}, {"arg1": 0}, {"arg1": 0}, {"arg1": 0},
                 {"arg1": 0}, {"arg1": 0}, {"arg1": 0}, {"arg1": 9}],
  "EnemyBuff": [{"arg1": 0}, {"arg1": 0}, {"arg1": 0}, {"arg1": 0}, {"arg1": 0}, {"arg1": 0}, {"arg1": 0},
                {"arg1": 0}, {"arg1": 0}, {"arg1": 0}, {"arg1": 0}, {"arg1": 0}, {"arg1": 0}, {"arg1": 35},
                {"arg1": 0}, {"arg1": 0}, {"arg1": 0}, {"arg1": 0}, {"arg1": 0}, {"arg1": 0}],
  "EnemySacredList": [{"x": 1, "y": 2}, {"x": 2, "y": 1}],
  "EngravingPlayerList": [1, 2], "EngravingEnemyList": [2],
  "SelectCardEnterTime": 2, "SelectSacredEnterTime": 1, "SelectConsumablesEnterTime": 0,
  "currentRoomConfig": "Chapter1_Map", "IconRootNum": 3, "StartPoint": 1,
  "currentRoomPos": {"x": 1, "y": 2}, "autoUpgrade": true
})";

class RestoreTest : public BattleFixture {
 protected:
  // Has to run before the scene starts, because start-up is what reads this data. The mode is
  // passed separately: the save's own GameMode is not copied to root here. A failed parse returns
  // from this helper only, leaving IsLoad as it was.
  void Continue(const std::string& saveText, GAME_MODE mode) {
    PlayerLevelData data;
    ASSERT_TRUE(engine::FromJsonText(saveText, data));
    sl->playerLevelData = data;
    sl->IsLoad = true;
    root->GameMode = mode;
  }
  // Reads the ids from the lineup's actual cards rather than from the manager's id list, so a test
  // can tell whether the two agree.
  std::vector<int> LineupIds() const {
    std::vector<int> ids;
    for (GlobalCard* card : manager->LineupCards->Cards()) ids.push_back(card->FigureConfig.ID);
    return ids;
  }
};

}  // namespace

// A test battle is no run: a continued save is neither restored into it nor abandoned.
TEST_F(RestoreTest, ATestBattleLeavesTheContinuedSaveAlone) {
  Continue(kTowerSave, GAME_MODE::CHAPTER);
  sl->playerLevelData.currentRoomConfig = "NoSuchMap";  // a continue would abandon it
  root->IsTestMode = true;
  BuildScene();
  // Taken after the build but before the step, so the later comparison is with the scene's own
  // start value.
  const int gold = manager->GoldSet;
  engine::Log::Capture log;
  world.Step();
  EXPECT_EQ(manager->GoldSet, gold);
  EXPECT_NE(manager->PlayerCardList, (std::vector<int>{1, 3, 3}));
  EXPECT_TRUE(sl->IsLoad);
  EXPECT_FALSE(log.Contains("存档无法继续"));
}

// Each reader of a loaded run, probed in a test battle and then in a real continue: only the
// continue rebuilds anything from the save.
TEST_F(RestoreTest, EveryReaderOfTheLoadedRunKeepsOutOfATestBattle) {
  Continue(kTowerSave, GAME_MODE::CHAPTER);
  root->IsTestMode = true;
  // Starting in test mode leaves the save unused and IsLoad still set, so the probes below can try
  // both modes on one scene.
  StartScene();
  FigureConfig refresher = Unit(111, RANK::NORMAL);
  // The passive gives card 111 a visible pick-up effect in PlayerBuff slot 0, which the
  // GlobalCardList probe uses to tell a newly dealt card from a restored one.
  refresher.PassiveSkill = {SkillData{28, 2.f}};
  root->FigureLibConfig.dic[111] = refresher;
  root->PassiveSkillLibConfig.Dic.insert_or_assign(28, PassiveSkillConfig{});
  UIMap* map = sceneRoot->transform()->Find("Screens/Map")->gameObject()->GetComponent<UIMap>();
  ASSERT_TRUE(map && map->Icon(0, 0));
  // The saved position is taken from an icon that exists on the running map, and the map name is
  // matched to it, so the UIMap probe has a place it can really return to.
  sl->playerLevelData.currentRoomPos = map->Icon(0, 0)->MyPos;
  sl->playerLevelData.currentRoomConfig = manager->currentRoomConfigName;

  struct Reader {
    const char* name;
    std::function<bool()> restores;
  };
  const std::vector<Reader> readers = {
      {"BattleManager",
       [&] {
         // Zeroed before each probe, so a 57 can only come from this Init and not from an earlier
         // pass.
         manager->GoldSet = 0;
         manager->Init();
         return manager->GoldSet == 57;
       }},
      {"UIMap",
       [&] {
         map->Init();
         return map->currentRoomPos == sl->playerLevelData.currentRoomPos;
       }},
      // A card dealt anew takes its pick-up effect; one rebuilt from the save already had it.
      {"GlobalCardList",
       [&] {
         manager->PlayerCardList = {111};
         // Cleared each time, since the effect of a card dealt in the test-mode pass would
         // otherwise still be in the slot during the continued one.
         manager->PlayerBuff[0].arg1 = 0.f;
         engine::NewObject("Cards")->AddComponent<GlobalCardList>()->Init(Lineup());
         return manager->PlayerBuff[0].arg1 == 0.f;
       }},
      {"StandInLineup",
       [&] {
         // The start card has id 2, which is not in the save, so the resulting ids show which
         // source the lineup was built from.
         auto* lineup = engine::NewObject("Lineup")->AddComponent<StandInLineup>(
             [](StandInLineup& l) { l.StartCards = {StandInCardEntry{2}}; });
         std::vector<int> ids;
         for (GlobalCard* card : lineup->Cards()) ids.push_back(card->FigureConfig.ID);
         return ids == std::vector<int>{1, 3, 3};
       }},
  };
  // The test-mode pass comes first, while nothing has been restored yet. In the other order the
  // map would already stand on the saved position and its probe would report a restore.
  for (bool test : {true, false}) {
    root->IsTestMode = test;
    for (const Reader& reader : readers)
      EXPECT_EQ(reader.restores(), !test) << reader.name << (test ? " in a test battle" : " in a continued run");
  }
}

TEST_F(RestoreTest, ContinuedRunTakesEveryFieldOfTheSave) {
  Continue(kTowerSave, GAME_MODE::TOWER);
  BuildScene();
  TowerBars();
  TowerLevels({{"Chapter1_Map", ""}, {"Tower1_Map", ""}});
  tower->EngravingPlayerList = {7};  // replaced, not appended to
  tower->EnemyTowerBuff = {{ATTRIBUTE::DMG_ADD, 5.f}};
  engine::Log::Capture log;
  // Starts at -1, a value the save does not hold, so 57 proves that subscribers were notified and
  // not just that the value was set.
  int goldSeen = -1;
  BattleManager::Gold.OnValueChanged.Subscribe([&](int v) { goldSeen = v; });
  world.Step();
  // Gold is static and outlives this test, while the subscribed lambda refers to a local variable,
  // so it has to be removed before the function returns.
  BattleManager::Gold.OnValueChanged.Clear();

  EXPECT_EQ(manager->GoldSet, 57);
  EXPECT_EQ(manager->ExpSet, 12);
  EXPECT_EQ(manager->PlayerCurrentHpSet, 2);
  EXPECT_EQ(manager->PlayerHpMax, 4);
  EXPECT_EQ(BattleManager::Gold.Value(), 57);
  EXPECT_EQ(goldSeen, 57);
  EXPECT_EQ(BattleManager::Exp.Value(), 12);
  EXPECT_EQ(BattleManager::PlayerCurrentHp.Value(), 2);
  EXPECT_EQ(manager->PlayerHeroID, 1001);
  EXPECT_EQ(manager->PlayerCardList, (std::vector<int>{1, 3, 3}));
  // The lineup holds the saved cards, not the scene's starting ones, and the visit's autosave keeps them.
  EXPECT_EQ(LineupIds(), (std::vector<int>{1, 3, 3}));
  EXPECT_EQ(sl->playerLevelData.PlayerCardList, (std::vector<int>{1, 3, 3}));
  EXPECT_EQ(manager->PlayerSacredList, (std::vector<engine::Vector2>{{1, 2}, {3, 1}}));
  EXPECT_EQ(manager->PlayerConsumablesList, (std::vector<engine::Vector2>{{2, 5}}));
  EXPECT_EQ(manager->EnemySacredList, (std::vector<engine::Vector2>{{1, 2}, {2, 1}}));
  // The enemy's relic phase lists come back from the restored list: relic 1 twice, relic 2 once.
  ASSERT_EQ(manager->EnemySacredBattleReadyPart_1.size(), 2u);
  EXPECT_EQ(manager->EnemySacredBattleReadyPart_1[0].ID, 1);
  ASSERT_EQ(manager->EnemySacredBattleReadyPart_2.size(), 1u);
  EXPECT_EQ(manager->EnemySacredBattleReadyPart_2[0].ID, 2);
  EXPECT_EQ(tower->EngravingPlayerList, (std::vector<int>{1, 2}));
  EXPECT_EQ(tower->EngravingEnemyList, (std::vector<int>{2}));
  // Tower start: the engraving phase lists from the restored engravings.
  ASSERT_EQ(manager->PlayerEngravingBattleStart.size(), 1u);
  ASSERT_EQ(manager->PlayerEngravingBattleReadyPart_2.size(), 1u);
  ASSERT_EQ(manager->EnemyEngravingBattleReadyPart_2.size(), 1u);
  EXPECT_TRUE(manager->EnemyEngravingBattleStart.empty());
  ASSERT_EQ(manager->PlayerBuff.size(), 20u);
  ASSERT_EQ(manager->EnemyBuff.size(), 20u);
  // The step's autosave has updated playerLevelData by now, so this compares the running tables
  // with what was saved again. Slot 7 has its own checks at the end.
  for (std::size_t i = 0; i < 20; ++i) {
    if (i != 7) {
      EXPECT_EQ(manager->PlayerBuff[i].arg1, sl->playerLevelData.PlayerBuff[i].arg1) << i;
    }
    EXPECT_EQ(manager->EnemyBuff[i].arg1, sl->playerLevelData.EnemyBuff[i].arg1) << i;
  }
  EXPECT_EQ(Screen("SelectCard")->EnterTime, 2);
  EXPECT_EQ(Screen("SelectSacred")->EnterTime, 1);
  EXPECT_EQ(Screen("SelectConsumables")->EnterTime, 0);
  EXPECT_TRUE(Screen("SelectCard")->AutoUpgrade);
  ASSERT_TRUE(manager->currentRoomConfig);
  // The saved map name wins over the tower's list: level 1 is set up with Tower1_Map, yet the run
  // goes on in Chapter1_Map.
  EXPECT_EQ(manager->currentRoomConfigName, "Chapter1_Map");
  EXPECT_EQ(manager->currentRoomConfig->LevelRoomData.size(), 6u);
  EXPECT_EQ(tower->CurrentLevel, 1);
  // Both bars show the restored engravings; the level display is drawn once, without a new map.
  EXPECT_EQ(BarItems(true), 2u);
  EXPECT_EQ(BarItems(false), 1u);
  EXPECT_EQ(log.Count("更新斜杠"), 1u);
  EXPECT_EQ(log.Count("更新文本：敌方强化:伤害+5%"), 1u);
  // Only the map opens; slot 7 was cleared by the next-room step before its autosave.
  EXPECT_EQ(Opened(), std::vector<std::string>{"Map"});
  EXPECT_EQ(manager->PlayerBuff[7].arg1, 0.f);
  EXPECT_EQ(sl->playerLevelData.PlayerBuff[7].arg1, 0.f);
}

class TowerLevelOutsideTest : public RestoreTest, public ::testing::WithParamInterface<int> {};

// The root's level count passed the save; the scene's tower may still hold fewer levels.
TEST_P(TowerLevelOutsideTest, RunContinuesOnTheFirstLevelWithTheRestOfTheSave) {
  const std::string level = std::to_string(GetParam());
  std::string save = kTowerSave;
  // The 17 characters are the whole text from the opening quote to the digit 1. Patching the text
  // sends the odd level through the JSON reader like any other saved number.
  save.replace(save.find("\"CurrentLevel\": 1"), 17, "\"CurrentLevel\": " + level);
  Continue(save, GAME_MODE::TOWER);
  BuildScene();
  TowerBars();
  TowerLevels({{"Tower1_Map", ""}});
  // Preset to a level that is neither the saved one nor 0, so the 0 expected below must have been
  // assigned during the restore.
  tower->CurrentLevel = 5;
  engine::Log::Capture log;
  world.Step();
  EXPECT_TRUE(log.Contains("存档的塔层 " + level + " 不在塔内"));
  EXPECT_EQ(tower->CurrentLevel, 0);
  EXPECT_EQ(BattleManager::Gold.Value(), 57);
  // Only the level falls back. The map is still the saved one, not the Tower1_Map that belongs to
  // level 0.
  EXPECT_EQ(manager->currentRoomConfigName, "Chapter1_Map");
}

// With a single level, 1 is the first index past the end, -2 lies below the range, and 2147483647
// is the largest 32-bit int, where adding one in a bounds check would overflow.
INSTANTIATE_TEST_SUITE_P(Levels, TowerLevelOutsideTest, ::testing::Values(1, -2, 2147483647));

TEST_F(RestoreTest, ChapterSaveLeavesTheTowerEngravingsAlone) {
  std::string save = kTowerSave;
  // Replaces 13 characters, the key together with its value 2, so the save text agrees with the
  // chapter mode passed to Continue.
  save.replace(save.find("\"GameMode\": 2"), 13, "\"GameMode\": 0");
  Continue(save, GAME_MODE::CHAPTER);
  BuildScene();
  TowerBars();
  tower->EngravingPlayerList = {7};
  world.Step();
  EXPECT_EQ(tower->EngravingPlayerList, std::vector<int>{7});
  EXPECT_TRUE(tower->EngravingEnemyList.empty());
  // The engraving list gets its owner only in tower mode; the new tower run further down expects
  // the tower itself here.
  EXPECT_EQ(tower->EngravingItemList->PlayerBattleEngravingList->belonger.get(), nullptr);
}

TEST_F(RestoreTest, SaveIsOutsideInputLongTablesUnknownIdsAndCountersAreTrimmed) {
  PlayerLevelData data;
  ASSERT_TRUE(engine::FromJsonText(kTowerSave, data));
  data.GameMode = GAME_MODE::CHAPTER;
  // Both tables have to come out with 20 slots. The player's 25 lose the tail, including the 99 in
  // slot 24, but keep slot 19; the enemy's 3 keep slot 2 and are filled up with zeros.
  data.PlayerBuff.resize(25);
  data.PlayerBuff[19].arg1 = 4;
  data.PlayerBuff[24].arg1 = 99;
  data.EnemyBuff.resize(3);
  data.EnemyBuff[2].arg1 = 8;
  // Unknown ids are dropped one by one and the rest keep their order: {1, 404, 3} becomes {1, 3}.
  // A list with nothing but unknown ids ends up empty, as the consumables do.
  data.PlayerCardList = {1, 404, 3};
  data.PlayerSacredList = {{1, 1}, {77, 1}};
  data.PlayerConsumablesList = {{55, 1}};
  data.EnemySacredList = {{2, 1}, {66, 3}};
  data.PlayerHeroID = 1001;
  data.SelectCardEnterTime = 99;
  data.SelectSacredEnterTime = -4;
  sl->playerLevelData = data;
  sl->IsLoad = true;
  StartScene();
  engine::Log::Capture log;

  EXPECT_EQ(manager->PlayerBuff.size(), 20u);
  EXPECT_EQ(manager->PlayerBuff[19].arg1, 4.f);
  EXPECT_EQ(manager->EnemyBuff.size(), 20u);
  EXPECT_EQ(manager->EnemyBuff[2].arg1, 8.f);
  EXPECT_EQ(manager->EnemyBuff[3].arg1, 0.f);
  EXPECT_EQ(manager->PlayerCardList, (std::vector<int>{1, 3}));
  EXPECT_EQ(LineupIds(), (std::vector<int>{1, 3}));
  EXPECT_EQ(manager->PlayerSacredList, (std::vector<engine::Vector2>{{1, 1}}));
  EXPECT_TRUE(manager->PlayerConsumablesList.empty());
  EXPECT_EQ(manager->EnemySacredList, (std::vector<engine::Vector2>{{2, 1}}));
  EXPECT_EQ(Screen("SelectCard")->EnterTime, 2);  // three tables: 0..2
  // The negative counter is raised to 0, the lower end of the range.
  EXPECT_EQ(Screen("SelectSacred")->EnterTime, 0);
}

TEST_F(RestoreTest, DroppedIdsAndClampsAreLogged) {
  PlayerLevelData data;
  ASSERT_TRUE(engine::FromJsonText(kTowerSave, data));
  data.GameMode = GAME_MODE::CHAPTER;
  data.PlayerCardList = {404};
  // 21 is the smallest size that gets cut, one more than the table's 20 slots.
  data.PlayerBuff.resize(21);
  data.SelectCardEnterTime = 9;
  sl->playerLevelData = data;
  sl->IsLoad = true;
  // The capture has to exist before the scene starts, because the messages are written while the
  // save is being restored.
  engine::Log::Capture log;
  StartScene();
  EXPECT_TRUE(log.Contains("PlayerCardList: 未知 id 404"));
  EXPECT_TRUE(log.Contains("PlayerBuff: 21"));
  EXPECT_TRUE(log.Contains("SelectCardEnterTime: 9"));
}

class UnknownMapTest : public RestoreTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(UnknownMapTest, SaveIsDeletedAndTheRunLeavesForChapterSelection) {
  const char* name = GetParam();
  std::filesystem::create_directories(dataDir + "/storyLevelGameSave");
  // The temporary stream is closed at the end of this statement, so the file is complete on disk
  // before the step that should delete it.
  std::ofstream(SavePath()) << kTowerSave;
  sl->currrentGameSavePath = SavePath();
  PlayerLevelData data;
  ASSERT_TRUE(engine::FromJsonText(kTowerSave, data));
  data.GameMode = GAME_MODE::CHAPTER;
  data.currentRoomConfig = name;
  sl->playerLevelData = data;
  sl->IsLoad = true;
  engine::Log::Capture log;
  BuildScene();
  // The scene is destroyed during the step, which leaves the raw manager pointer dangling. This
  // reference turns false instead, so it can still be tested afterwards.
  engine::Ref<BattleManager> ref(manager);
  world.Step();
  EXPECT_TRUE(log.Contains("存档无法继续"));
  EXPECT_FALSE(std::filesystem::exists(SavePath()));
  EXPECT_FALSE(sl->IsLoad);
  // No screen may open on the way out, not even the map.
  EXPECT_TRUE(StandInScreen::Calls.empty());
  // The scene is left at the end of that frame; without a chapter selection scene yet, for the
  // first registered one.
  EXPECT_FALSE(ref);
  EXPECT_EQ(engine::ActiveSceneName(), world.scenes().Names().front());
}

// The last name is a relative path that climbs out of its folder; it has to be turned down exactly
// like a plain unknown name.
INSTANTIATE_TEST_SUITE_P(Names, UnknownMapTest, ::testing::Values("Nowhere", "", "../libraries/FigureLibConfig"));

TEST_F(RestoreTest, NewRunGetsTheScenesStartValuesAndTheMapsEnemyRelics) {
  BuildScene();
  // A list of one map makes the new run's choice predictable.
  manager->RoomLibConfigs = {"Chapter1_Map"};
  // The start values must be in place before the step, which copies them into the shared Gold and
  // PlayerCurrentHp values.
  manager->GoldSet = 100;
  manager->PlayerCurrentHpSet = 3;
  world.Step();
  EXPECT_EQ(BattleManager::Gold.Value(), 100);
  EXPECT_EQ(BattleManager::PlayerCurrentHp.Value(), 3);
  EXPECT_EQ(manager->currentRoomConfigName, "Chapter1_Map");
  EXPECT_TRUE(manager->EnemySacredList.empty());
  for (const BuffData& slot : manager->PlayerBuff) EXPECT_EQ(slot.arg1, 0.f);

  manager->SacredAdd(TEAM::FRIEND, 1, 1);
  EXPECT_TRUE(manager->EnemySacredList.empty());
  manager->SacredAdd(TEAM::ENEMY, 1, 3);
  manager->SacredAdd(TEAM::ENEMY, 3, 1);
  // The list has one entry per relic, while the phase list has one per copy: three copies of relic
  // 1 give 2 list entries but 3 phase-one records. Relic 3 adds to neither phase list.
  EXPECT_EQ(manager->EnemySacredList.size(), 2u);
  EXPECT_EQ(manager->EnemySacredBattleReadyPart_1.size(), 3u);
  EXPECT_TRUE(manager->EnemySacredBattleReadyPart_2.empty());
}

TEST_F(RestoreTest, NewTowerRunTakesTheLevelsMapAndGivesItsRelicsToTheEnemy) {
  root->GameMode = GAME_MODE::TOWER;
  BuildScene();
  TowerBars();
  TowerLevels({{"Chapter1_Map", ""}, {"Tower1_Map", ""}});
  tower->CurrentLevel = 1;
  world.Step();
  EXPECT_EQ(manager->currentRoomConfigName, "Tower1_Map");
  ASSERT_TRUE(manager->currentRoomConfig);
  // The map's relic pair means id 1 held twice, which is why the phase-one list below has two
  // records.
  EXPECT_EQ(manager->EnemySacredList, (std::vector<engine::Vector2>{{1, 2}}));
  EXPECT_EQ(manager->EnemySacredBattleReadyPart_1.size(), 2u);
  EXPECT_EQ(tower->EngravingItemList->PlayerBattleEngravingList->belonger.get(), tower);
}

TEST_F(RestoreTest, SaveReadByTheSaveSystemContinuesOnItsMap) {
  std::string save = kTowerSave;
  save.replace(save.find("\"GameMode\": 2"), 13, "\"GameMode\": 0");
  std::filesystem::create_directories(dataDir + "/storyLevelGameSave");
  std::ofstream(SavePath()) << save;
  // The path has to be set before LoadLevelData, which in this test takes over the work of
  // Continue: it reads the file and sets IsLoad.
  sl->currrentGameSavePath = SavePath();
  sl->LoadLevelData();
  ASSERT_TRUE(sl->IsLoad);
  StartScene();
  EXPECT_EQ(manager->currentRoomConfigName, "Chapter1_Map");
  EXPECT_EQ(Opened(), std::vector<std::string>{"Map"});
  // A save that can be continued stays on disk, unlike one that names an unknown map.
  EXPECT_TRUE(std::filesystem::exists(SavePath()));
}
