/*
 * Tests what a map visit does to a run, and beside it rank rolls, captions, draws and the lineup.
 * The map tests share a fixture that starts the scene, loads a room config and builds the map;
 * StandOn then places the player and EnterNextRoom carries out the visit. Results are read back
 * from the save files, the map and the screen names recorded in StandInScreen::Calls. That list
 * keeps growing, so it is cleared before a stretch whose calls are compared. State that a save
 * should hold must be set before EnterNextRoom, which writes it.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

#include "battle/StageText.h"
#include "engine/anim/Animator.h"
#include "engine/data/Files.h"
#include "engine/data/Json.h"
#include "engine/data/Log.h"
#include "engine/data/Template.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "run/RoomIcon.h"
#include "run/UIMap.h"
#include "support/FlowFixture.h"

using Names = std::vector<std::string>;

namespace {

// A roll belongs to the first position whose running sum of weights exceeds it: 40, 30, 20, 10
// gives the limits 40, 70, 90 and 100, so 69 is rank 1 and 70 is rank 2. For a roll past the sum
// the fourth weight decides in these cases: with 10, 10, 10, 10 a 99 gives 3, while 50, 30 has no
// fourth weight and an 80 gives 0.
TEST(GetRank, RollsFallInTheBucketsOfTheTableInItsOrder) {
  using Table = engine::OrderedMap<RANK, int>;
  // Lists the weights under the keys 0, 1, 2 and so on; fewer than four weights leave the later
  // ranks out of the table altogether.
  auto table = [](std::initializer_list<int> weights) {
    Table t;
    int r = 0;
    for (int w : weights) t[static_cast<RANK>(r++)] = w;
    return t;
  };
  struct Case {
    Table table;
    std::vector<std::pair<int, int>> rolls;  // roll -> rank
  };
  Table reversed;  // listed LEGEND first: the position decides, not the key
  reversed[RANK::LEGEND] = 40;
  reversed[RANK::EPIC] = 30;
  reversed[RANK::RARE] = 20;
  reversed[RANK::NORMAL] = 10;
  const std::vector<Case> cases = {
      {table({40, 30, 20, 10}), {{0, 0}, {39, 0}, {40, 1}, {69, 1}, {70, 2}, {89, 2}, {90, 3}, {99, 3}}},
      {table({50, 50, 0, 0}), {{0, 0}, {49, 0}, {50, 1}, {99, 1}}},
      {table({0, 0, 0, 0}), {{0, 0}, {50, 0}, {99, 0}}},
      {table({10, 10, 10, 10}), {{9, 0}, {10, 1}, {29, 2}, {30, 3}, {99, 3}}},
      {table({0, 0, 0, 10}), {{0, 3}, {99, 3}}},
      {table({50, 30}), {{49, 0}, {50, 1}, {79, 1}, {80, 0}, {99, 0}}},  // short: missing weights count as 0
      {table({}), {{0, 0}, {99, 0}}},
      {reversed, {{39, 0}, {40, 1}, {90, 3}}},
  };
  for (std::size_t i = 0; i < cases.size(); ++i)
    for (auto [roll, rank] : cases[i].rolls) EXPECT_EQ(BattleManager::GetRank(cases[i].table, roll), rank) << i << " roll " << roll;
}

class MapVisitTest : public BattleFixture {
 protected:
  void SetUp() override {
    BattleFixture::SetUp();
    // Test mode is on only while the scene starts; the visits themselves run with it off.
    root->IsTestMode = true;
    StartScene();
    root->IsTestMode = false;
    map = sceneRoot->transform()->Find("Screens/Map")->gameObject()->GetComponent<UIMap>();
    ASSERT_NE(map, nullptr);
    std::filesystem::create_directories(dataDir + "/storyLevelGameSave");
    sl->currrentGameSavePath = SavePath();
    // The first point index of each of the five chapters, looked up by CurrentArea. Area 1
    // therefore starts at 64.
    root->ChapterpointIndex = {42, 64, 86, 108, 130};
    manager->currentRoomConfigName = "Chapter1_Map";
    manager->currentRoomConfig = LoadRoomConfig("Chapter1_Map");
    ASSERT_TRUE(manager->currentRoomConfig);
    // Comes after the room config is set, since the map is built from it.
    map->Init();
    // Drops the calls made during set-up, so a test compares only those it causes itself.
    StandInScreen::Calls.clear();
  }
  // Puts the player on the room of the layer, as if it had walked there.
  void StandOn(int layer, int index) {
    // layer and index both count from 0. A failed ASSERT leaves only this helper, not the test
    // that called it, so the test goes on with the player unmoved.
    RoomIcon* icon = map->Icon(layer, index);
    ASSERT_NE(icon, nullptr);
    map->currentRoomPos = icon->MyPos;
    map->EnterRoom(icon);
  }
  // Reads the run back from disk, so a test sees what was written and not what is in memory.
  // ASSERT needs a void function, hence EXPECT here: a failed load is reported, yet the data is
  // still returned.
  PlayerLevelData SavedRun() const {
    PlayerLevelData d;
    EXPECT_EQ(engine::Files::LoadJsonFile(SavePath(), d), engine::LoadResult::Ok);
    return d;
  }
  PlayerGlobalData SavedGlobal() const {
    PlayerGlobalData g;
    EXPECT_EQ(engine::Files::LoadJsonFile(sl->GlobalGameDataPath, g), engine::LoadResult::Ok);
    return g;
  }
  UIMap* map = nullptr;
};

TEST_F(MapVisitTest, AVisitClearsTheRoomsFreeRefreshesAndSavesTheRunAsItStands) {
  root->CurrentArea = 0;
  // Only buff 7 holds the free refreshes that the visit sets to 0. Buff 2 is the control and must
  // keep its 4.
  manager->PlayerBuff[7].arg1 = 3;
  manager->PlayerBuff[2].arg1 = 4;
  BattleManager::Gold.SetValue(77);
  manager->PlayerHeroID = 1001;
  // The order of these two calls is checked too: the save lists the card IDs as 1001, 2.
  manager->LineupCards->AddItem(*root->GetFigureConfig(1001));
  manager->LineupCards->AddItem(*root->GetFigureConfig(2));
  Screen("SelectCard")->EnterTime = 2;
  Screen("SelectCard")->AutoUpgrade = true;
  StandOn(1, 2);
  manager->EnterNextRoom();
  const PlayerLevelData d = SavedRun();
  EXPECT_EQ(d.PlayerBuff[7].arg1, 0.f);
  EXPECT_EQ(d.PlayerBuff[2].arg1, 4.f);
  EXPECT_EQ(d.GoldSet, 77);
  EXPECT_EQ(d.PlayerHeroID, 1001);
  EXPECT_EQ(d.PlayerCardList, (std::vector<int>{1001, 2}));
  EXPECT_EQ(d.SelectCardEnterTime, 2);
  EXPECT_TRUE(d.autoUpgrade);
  EXPECT_EQ(d.currentRoomConfig, "Chapter1_Map");
  EXPECT_EQ(d.IconRootNum, 5);
  EXPECT_EQ(d.StartPoint, 2);
  EXPECT_EQ(d.currentRoomPos, (engine::Vector2{1, 2}));
  // Layer 1 is the second layer, and the map has six of them (0 to 5), so the schedule reads 2 of
  // 6.
  EXPECT_EQ(SavedGlobal().ChapterLevelSchedule[0], (engine::Vector2{2, 6}));
  EXPECT_EQ(BattleManager::GameType, GAME_TYPE::MAP);
  EXPECT_TRUE(MapShown());
  EXPECT_FALSE(BattleScreen()->activeSelf());
  // From row 4 only the room on row 3 of the next layer is one row away.
  std::vector<bool> selectable;
  for (auto& icon : map->RoomList[2]) selectable.push_back(icon->CanSelect);
  EXPECT_EQ(selectable, (std::vector<bool>{false, true}));
}

TEST_F(MapVisitTest, ChapterPointsCountFromTheFirstRoomOn) {
  root->UseTap = true;
  root->CurrentArea = 1;
  manager->EnterNextRoom();  // the first visit saves and counts nothing
  // A reference to the live list, so the points counted by later visits show through it.
  auto& points = sl->playerGlobalData.pointCheckList;
  EXPECT_EQ(std::count(points.begin() + 42, points.begin() + 153, 1), 0);
  EXPECT_TRUE(std::filesystem::exists(SavePath()));
  StandOn(0, 1);
  manager->EnterNextRoom();
  // Area 1 starts at 64 and layer 0 adds nothing. Layer 1 below gives 65 although its room index
  // is 0, so the layer counts and not the index within it.
  EXPECT_EQ(points[64], 1);
  StandOn(1, 0);
  manager->EnterNextRoom();
  EXPECT_EQ(points[65], 1);
  // A chapter scene started directly has no chapter: nothing is counted or indexed.
  root->CurrentArea = -1;
  manager->EnterNextRoom();
  // The capture has to exist before the visit whose message it is to hold.
  engine::Log::Capture log;
  manager->EnterNextRoom();
  EXPECT_TRUE(log.Contains("不在章节之内"));
}

struct ChapterEndCase {
  // Doubles as the name of the generated test, so it must be unique and hold only letters, digits
  // and underscores.
  const char* label;
  int area;
  // ChapterTypes as it stands before the last visit and as it must be saved after it, one entry
  // per chapter.
  std::vector<CHAPTER_TYPE> before, after;
};

// The fixture is already a Test, so the parameter comes in through WithParamInterface and not
// through TestWithParam, which would bring in a second Test base.
class ChapterEndTest : public MapVisitTest, public ::testing::WithParamInterface<ChapterEndCase> {};

TEST_P(ChapterEndTest, TheLastLayerEndsTheChapter) {
  const ChapterEndCase& c = GetParam();
  root->CurrentArea = c.area;
  sl->playerGlobalData.ChapterTypes = c.before;
  area->UnlockFigureList = {4, 5};
  area->UnlockSacredList = {3};
  manager->EnterNextRoom();  // the save now names the area
  // Without this check a save that was never written would pass for one deleted at the end of the
  // chapter.
  ASSERT_TRUE(std::filesystem::exists(SavePath()));
  StandOn(5, 0);
  manager->EnterNextRoom();
  EXPECT_FALSE(std::filesystem::exists(SavePath())) << c.label;
  EXPECT_FALSE(manager->gameObject()->activeSelf()) << c.label;
  EXPECT_EQ(StandInScreen::Calls, Names{"Congratulation"}) << c.label;
  EXPECT_TRUE(Screen("Congratulation")->IsEnd) << c.label;
  const PlayerGlobalData g = SavedGlobal();
  EXPECT_EQ(g.ChapterTypes, c.after) << c.label;
  // The unlocks are granted and saved before the panel, so quitting there keeps them.
  for (int id : {4, 5}) EXPECT_NE(std::find(g.FigurePoolGlobal.begin(), g.FigurePoolGlobal.end(), id), g.FigurePoolGlobal.end());
  EXPECT_TRUE(area->UnlockFigureList.empty());
  // Without a chosen chapter the unit unlock popup shows first; its end grants the relics.
  const bool popup = c.area == -1;
  // With a chapter chosen, relic 3 is in the saved pool and the area's list is empty. For area -1
  // both are the other way round: the relic still waits in the list.
  EXPECT_EQ(std::find(g.SacredPoolGlobal.begin(), g.SacredPoolGlobal.end(), 3) != g.SacredPoolGlobal.end(), !popup);
  EXPECT_EQ(area->UnlockSacredList.empty(), !popup);
}

using CT = CHAPTER_TYPE;
// The finished chapter becomes CLEAR, and the one after it changes only from LOCK to UNLOCK; a
// next chapter that is CLEAR or UNLOCK_START keeps its state. Area 4 is the last of five entries,
// so there is no next one to touch, and area -1 changes nothing.
INSTANTIATE_TEST_SUITE_P(
    Chapters, ChapterEndTest,
    ::testing::Values(
        ChapterEndCase{"first_unlocks_the_next", 0, {CT::UNLOCK_START, CT::LOCK, CT::LOCK, CT::LOCK, CT::LOCK},
                       {CT::CLEAR, CT::UNLOCK, CT::LOCK, CT::LOCK, CT::LOCK}},
        ChapterEndCase{"next_only_from_lock", 1, {CT::CLEAR, CT::UNLOCK_START, CT::CLEAR, CT::LOCK, CT::LOCK},
                       {CT::CLEAR, CT::CLEAR, CT::CLEAR, CT::LOCK, CT::LOCK}},
        ChapterEndCase{"cleared_again", 0, {CT::CLEAR, CT::UNLOCK_START, CT::LOCK, CT::LOCK, CT::LOCK},
                       {CT::CLEAR, CT::UNLOCK_START, CT::LOCK, CT::LOCK, CT::LOCK}},
        ChapterEndCase{"last_only_clears", 4, {CT::CLEAR, CT::CLEAR, CT::CLEAR, CT::CLEAR, CT::UNLOCK_START},
                       {CT::CLEAR, CT::CLEAR, CT::CLEAR, CT::CLEAR, CT::CLEAR}},
        ChapterEndCase{"outside_the_chapters", -1, {CT::UNLOCK, CT::LOCK, CT::LOCK, CT::LOCK, CT::LOCK},
                       {CT::UNLOCK, CT::LOCK, CT::LOCK, CT::LOCK, CT::LOCK}}),
    [](const ::testing::TestParamInfo<ChapterEndCase>& info) { return std::string(info.param.label); });

TEST_F(MapVisitTest, TowerLevelsLeadOnAndTheLastEndsTheTower) {
  root->GameMode = GAME_MODE::TOWER;
  TowerLevels({{"Tower1_Map", "第一层"}, {"Tower2_Map", "第二层"}});
  manager->EnterNextRoom();
  StandOn(5, 0);
  manager->EnterNextRoom();
  EXPECT_EQ(StandInScreen::Calls, Names{"Congratulation"});
  // A second level follows, so the panel is not the final one, the manager stays active and the
  // save is kept.
  EXPECT_FALSE(Screen("Congratulation")->IsEnd);
  EXPECT_TRUE(manager->gameObject()->activeSelf());
  EXPECT_TRUE(std::filesystem::exists(SavePath()));

  StandInScreen::Calls.clear();
  HideMap();  // so that the chain below runs through the queued steps
  // The first component drops by one on the way to the next level, so {3, 1} must come out as {2,
  // 1}.
  manager->EnemySacredList = {{3, 1}};
  manager->GoTowerNextArea();
  EXPECT_EQ(tower->CurrentLevel, 1);
  EXPECT_EQ(manager->currentRoomConfigName, "Tower2_Map");
  // Layer -1 lies before the first layer: the player has not entered a room of the new map yet.
  EXPECT_EQ(map->currentRoomPos, (engine::Vector2{-1, 0}));
  EXPECT_EQ(map->LayerCount(), 5);
  EXPECT_EQ(manager->EnemySacredList, (std::vector<engine::Vector2>{{2, 1}}));
  EXPECT_EQ(Screen("Dialogue")->DialogueLibConfig, "第二层");
  EXPECT_EQ(RunChain(), (Names{"Dialogue", "SelectEngraving", "Map"}));
  // CurrentLevel counts from 0, so level 1 is shown as 2, with none of the five layers done.
  EXPECT_EQ(map->RoomInfoText->text, "第2层 0/5");

  StandInScreen::Calls.clear();
  // This map has five layers, so its last is 4, where the first level's was 5.
  StandOn(4, 0);
  manager->EnterNextRoom();
  EXPECT_EQ(StandInScreen::Calls, Names{"Congratulation"});
  EXPECT_TRUE(Screen("Congratulation")->IsEnd);
  EXPECT_FALSE(manager->gameObject()->activeSelf());
  EXPECT_FALSE(std::filesystem::exists(SavePath()));
}

TEST_F(MapVisitTest, ALevelBeyondTheTowersLevelsEndsTheTower) {
  root->GameMode = GAME_MODE::TOWER;
  TowerLevels({{"Tower1_Map", ""}});
  // Only index 0 exists in a tower of one level. An index past the end must count as the last
  // level and not be looked up.
  tower->CurrentLevel = 3;
  StandOn(5, 0);
  manager->EnterNextRoom();
  EXPECT_TRUE(Screen("Congratulation")->IsEnd);
}

// Both captions hide when their clip ends, on game time; a caption set again while it plays starts
// the clip over. The stage banner draws under the room choosers: a room entered at once opens its
// chooser while "准备前进" still plays.
class CaptionTest : public BattleFixture {
 protected:
  // Captions hide through their clip, so this fixture is asked for animation.
  CaptionTest() : BattleFixture({.anim = true}) {}
  void SetUp() override {
    BattleFixture::SetUp();
    root->IsTestMode = true;
    StartScene();
  }
};

TEST_F(CaptionTest, CaptionsHideAtTheirClipsEndOnGameTimeAndARepeatStartsOver) {
  // Walks up to the root and lets each Canvas overwrite the one found below it, so the outermost
  // Canvas gives the order. With no Canvas at all the result is 0.
  const auto drawnAt = [](engine::Transform* t) {
    int order = 0;
    for (; t; t = t->parent())
      if (auto* canvas = t->gameObject()->GetComponent<engine::Canvas>()) order = canvas->sortingOrder;
    return order;
  };
  engine::Transform* chooser = sceneRoot->transform()->Find("Screens/SelectUnknownRoom");
  ASSERT_TRUE(chooser && manager->StageText && manager->TipText);
  EXPECT_LT(drawnAt(manager->StageText->transform()), drawnAt(chooser));

  const auto frames = [&](double seconds) {
    // Adding 0.5 rounds to the nearest frame. A quotient such as 113.999 for 1.9 s would otherwise
    // be cut to 113.
    for (int i = 0; i < static_cast<int>(seconds / engine::Clock::kFrameSeconds + 0.5); ++i) world.Step();
  };
  const std::vector<std::pair<engine::Text*, std::function<void(const std::string&)>>> captions = {
      {manager->StageText.get(), [&](const std::string& s) { manager->StageTextSet(s); }},
      {manager->TipText.get(), [&](const std::string& s) { manager->TipTextSet(s); }},
  };
  for (const auto& [label, set] : captions) {
    SCOPED_TRACE(label->name());
    world.clock().timeScale = 0.f;
    set("准备前进");
    frames(3.0);
    EXPECT_TRUE(label->gameObject()->activeSelf());  // no game time, no end
    world.clock().timeScale = 1.f;
    frames(1.5);
    set("准备战斗");
    EXPECT_EQ(label->text, "准备战斗");
    // 3.4 s after the first start but only 1.9 s after the second. Had the clip not started over,
    // the caption would be hidden by now; 0.2 s more takes it past its end.
    frames(1.9);
    EXPECT_TRUE(label->gameObject()->activeSelf());
    frames(0.2);
    EXPECT_FALSE(label->gameObject()->activeSelf());
  }
}

// A caption whose Animator comes after it, from a template or added in code, still fades and hides
// with the clip.
TEST_F(CaptionTest, ACaptionAheadOfItsAnimatorStillHidesAtTheClipsEnd) {
  engine::Transform* parent = manager->StageText->transform()->parent();
  const std::vector<std::pair<const char*, std::function<engine::GameObject*()>>> builds = {
      {"template",
       [parent] {
         // The order of the components matters here: StageText is created while the object has no
         // Animator yet. The object starts inactive, and StageTextSet is what shows it.
         return engine::InstantiateJson(engine::ordered_json::parse(R"({
           "name": "LateAnimatorCaption", "active": false,
           "components": [
             {"type": "Text", "fields": {"text": ""}},
             {"type": "StageText", "fields": {}},
             {"type": "Animator", "fields": {"clips": ["StageTextAnimation"]}}
           ]})"),
                                        parent);
       }},
      {"code",
       [parent] {
         engine::GameObject* go = engine::NewObject("LateAnimatorCaption", parent);
         // Switched off before the components are added, to match the inactive template.
         go->SetActive(false);
         go->AddComponent<engine::Text>();
         go->AddComponent<StageText>();
         // The callback hands over the clips while the Animator is being added.
         go->AddComponent<engine::Animator>([](engine::Animator& a) { a.clips = {"StageTextAnimation"}; });
         return go;
       }},
  };
  const auto frames = [&](int n) {
    for (int i = 0; i < n; ++i) world.Step();
  };
  for (const auto& build : builds) {
    SCOPED_TRACE(build.first);
    engine::GameObject* go = build.second();
    ASSERT_NE(go, nullptr);
    auto* label = go->GetComponent<engine::Text>();
    // StageTextSet writes to whatever label the manager holds, so the new caption takes the place
    // of the scene's own.
    manager->StageText = label;
    engine::Log::Capture log;
    manager->StageTextSet("准备前进");
    frames(9);  // 0.15 s: fading in
    EXPECT_GT(label->color.a, 0.f);
    EXPECT_LT(label->color.a, 1.f);
    // 9 + 105 = 114 frames, just short of the clip's end. The 12 frames after that make 126, or
    // 2.1 s, and pass it.
    frames(105);  // 1.9 s
    EXPECT_TRUE(go->activeSelf());
    frames(12);
    EXPECT_FALSE(go->activeSelf());
    // The message would mean that the caption had not found its Animator.
    EXPECT_FALSE(log.Contains("没有动画"));
  }
}

// An empty rank falls to the next lower one that has entries, and ranks outside the table draw
// from the normal list. Each filled list holds a single entry, so the ID tells which list was
// drawn from, whatever the random pick.
TEST_F(BattleFixture, DrawsFallThroughTheRanksAndSkipWithoutNormals) {
  root->IsTestMode = true;
  StartScene();
  SacredConfig normal = Relic(1, RANK::NORMAL, SACRED_EXECUTE_TYPE::SUSTAIN);
  SacredConfig rare = Relic(2, RANK::RARE, SACRED_EXECUTE_TYPE::SUSTAIN);
  manager->ListSacredNormal = {normal};
  manager->ListSacredRare = {rare};
  manager->ListSacredEpic.clear();
  manager->ListSacredLegend.clear();
  manager->ListLegend.clear();  // consumables hold nothing of the relics' ranks
  for (int rank : {1, 2, 3}) EXPECT_EQ(manager->GetSacredConfig(rank)->SacredData.ID, 2) << rank;
  for (int rank : {0, 6, -1}) EXPECT_EQ(manager->GetSacredConfig(rank)->SacredData.ID, 1) << rank;
  manager->ListFigureNormal = {Unit(1, RANK::NORMAL)};
  manager->ListFigureRare.clear();
  manager->ListFigureEpic = {Unit(3, RANK::EPIC)};
  manager->ListFigureLegend.clear();
  // Legend is empty, so rank 3 falls to the epic unit 3; rank 1 finds no rare unit and ends at the
  // normal unit 1.
  EXPECT_EQ(manager->GetFigureConfig(3)->ID, 3);
  EXPECT_EQ(manager->GetFigureConfig(1)->ID, 1);
  manager->ListNormal.clear();
  manager->ListEpic = {root->ConsumablesLibConfig.dic[2]};
  engine::Log::Capture log;
  // The epic list does have an entry for rank 2, yet an empty normal list alone makes the draw
  // return null.
  EXPECT_EQ(manager->GetConsumablesConfig(2), nullptr);
  EXPECT_TRUE(log.Contains("普通列表为空"));
}

class LineupTest : public FlowFixture {};

TEST_F(LineupTest, OpeningTheLineupPutsWhatUnitsCarryBackOnTheirCards) {
  BattleManager::GameType = GAME_TYPE::WAIT_START;
  GlobalCard* card = Card(1, UNIT_TYPE::FIGURE, kFriendA);
  manager->UpdataBattlefield();
  ASSERT_EQ(Side(TEAM::FRIEND).size(), 1u);
  Figure* unit = Side(TEAM::FRIEND)[0];
  // Given to the unit and not to its card, so the card can only have them from openLineup.
  unit->ArticleID = {7};
  unit->ArticlePassiveSkill = {SkillData{}};
  manager->openLineup(false);
  EXPECT_EQ(card->ArticleID, (std::vector<int>{7}));
  EXPECT_EQ(card->ArticlePassiveSkill.size(), 1u);
  EXPECT_EQ(card->FigurePos, unit->Position());
  EXPECT_FALSE(manager->GlobalDataUI.gameObject()->activeSelf());
  // The rebuilt side carries the consumable once, not twice.
  Lineup()->Changed = true;
  // Changed makes the close rebuild the side from the cards, and the new unit gets its consumable
  // from there.
  manager->closeLineup();
  ASSERT_EQ(Side(TEAM::FRIEND).size(), 1u);
  EXPECT_EQ(Side(TEAM::FRIEND)[0]->ArticleID, (std::vector<int>{7}));
}

TEST_F(LineupTest, ClosingTheLineupRebuildsTheSideOnlyAfterAChangeOutsideTheAltar) {
  BattleManager::GameType = GAME_TYPE::WAIT_START;
  Card(1, UNIT_TYPE::FIGURE, kFriendA);
  struct Case {
    const char* label;
    bool altar, changed;
    std::size_t friends;  // after the close
  };
  for (const Case& c : std::vector<Case>{{"altar", true, true, 0}, {"unchanged", false, false, 0}, {"changed", false, true, 1}}) {
    // Each case starts with an empty side. The single card yields one unit, so a count of 1 after
    // the close means a rebuild and 0 means none.
    for (Figure* f : Side(TEAM::FRIEND)) f->ClearSelf();
    manager->FriendList.clear();
    manager->openLineup(c.altar);
    Lineup()->Changed = c.changed;
    manager->closeLineup();
    EXPECT_FALSE(manager->IsAltar) << c.label;
    EXPECT_FALSE(Lineup()->gameObject()->activeSelf()) << c.label;
    EXPECT_TRUE(manager->GlobalDataUI.gameObject()->activeSelf()) << c.label;
    // A normal close resets the flag, while an altar close leaves it set.
    EXPECT_EQ(Lineup()->Changed, c.altar && c.changed) << c.label;
    EXPECT_EQ(Side(TEAM::FRIEND).size(), c.friends) << c.label;
  }
}

}  // namespace
