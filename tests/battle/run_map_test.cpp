/*
 * Drives the run map's screen with small maps built in code and checks its layout, which rooms can
 * be chosen, the walk to a room, what arrival sets off, scrolling, and resuming a saved run. A
 * test builds a configuration and hands it to the manager; Init lays it out and goNextRoom opens
 * the next layer. A tap on an icon then starts the marker's walk, and stepping the world completes
 * it. The position, a pair of layer and index within that layer, moves with the tap, while the
 * current icon changes on arrival. The continue cases call Init alone, with the save's load flag
 * set.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "engine/data/Log.h"
#include "engine/input/Input.h"

#include "run/RoomIcon.h"
#include "run/UIMap.h"
#include "run/UIPlayerArrow.h"
#include "support/BattleFixture.h"

using Names = std::vector<std::string>;

namespace {

using Layer = std::vector<std::pair<int, ROOM_TYPE>>;

// Each pair is a row and a room type. The row is stored in ColumnPos, which picks the row the icon
// hangs under; the layer's place in the list gives its distance along the map. Each type used also
// gets a background, as a type without one is reported in the log.
std::shared_ptr<RoomLibConfig> MakeMap(int rows, int start, const std::vector<Layer>& layers) {
  auto m = std::make_shared<RoomLibConfig>();
  m->IconRootNum = rows;
  m->StartPoint = start;
  m->StartPointSprite = "emoji/🚩";
  m->BackIcon = {"emoji/🌲"};
  for (const Layer& layer : layers) {
    RoomDataList l;
    for (auto [row, type] : layer) {
      RoomData r;
      r.Type = r.RoomIcon = type;
      r.ColumnPos = row;
      l.RoomDataArray.push_back(r);
      m->RoomIconBack[type] = "ui/circle";
    }
    m->LevelRoomData.push_back(l);
  }
  return m;
}

// Five rows, start row 2: layer 0 on rows 1 and 3, layer 1 on 0, 2 and 4, a boss last.
std::shared_ptr<RoomLibConfig> SmallMap() {
  return MakeMap(5, 2,
                 {{{1, ROOM_TYPE::BATTLE_NORMAL}, {3, ROOM_TYPE::SHOP}},
                  {{0, ROOM_TYPE::ALTAR}, {2, ROOM_TYPE::UNKNOWN}, {4, ROOM_TYPE::BATTLE_ELITE}},
                  {{1, ROOM_TYPE::BATTLE_FINAL_BOSS}}});
}

class RunMapTest : public BattleFixture {
 protected:
  void SetUp() override {
    BattleFixture::SetUp();
    root->IsTestMode = true;  // the queue stays empty; the map is driven by hand
    StartScene();
    root->IsTestMode = false;
    map = sceneRoot->transform()->Find("Screens/Map")->gameObject()->GetComponent<UIMap>();
    // A fatal failure during set-up makes gtest skip the test body, so the tests can use the map
    // without checking it again.
    ASSERT_NE(map, nullptr);
    StandInScreen::Calls.clear();
  }
  // A fresh map of the configuration, shown as a map visit would.
  void Show(std::shared_ptr<const RoomLibConfig> config) {
    // Init builds from the manager's configuration, so this has to come first. A test may call
    // Show again to replace the map it is using.
    manager->currentRoomConfig = std::move(config);
    map->Init();
    map->Open(UI_CLOSE_EVENT::关闭);
    map->goNextRoom();
  }
  // k is the layer and j the index in that layer's list, not the row: in SmallMap, Icon(0, 1) is
  // the shop on row 3.
  RoomIcon* Icon(int k, int j) const { return map->Icon(k, j); }
  engine::Vector2 Anchored(engine::Component* c) const {
    return c->gameObject()->GetComponent<engine::RectTransform>()->anchoredPosition();
  }
  bool Grey(RoomIcon* icon) const { return icon->back->material == engine::Image::Material::Grey; }
  bool HintShown(bool up) const {
    engine::GameObject* h = up ? map->PlayerArrow->DirArrowUp.get() : map->PlayerArrow->DirArrowDown.get();
    return h && h->activeSelf();
  }
  // Results follow the order of the layer's list, not the rows: for layer 1 of SmallMap the three
  // values stand for rows 0, 2 and 4.
  std::vector<bool> Selectable(int k) const {
    std::vector<bool> out;
    for (auto& ref : map->RoomList[static_cast<std::size_t>(k)]) out.push_back(ref->CanSelect);
    return out;
  }
  // Taps the icon and runs frames until the marker has arrived (or the limit).
  void Walk(RoomIcon* icon, int frames = 90) {
    // A refused tap makes the loop run to its limit without failing, so a test that depends on the
    // arrival has to check CurrentRoomIcon or something that follows from it.
    icon->SelectRoom();
    for (int i = 0; i < frames && map->CurrentRoomIcon.get() != icon; ++i) world.Step();
  }
  std::string Progress() const { return map->RoomInfoText->text; }
  // Images on the row that are not rooms: the start image and decorations.
  int Plain(int row) const {
    int n = 0;
    engine::Transform* t = map->IconRootArray[static_cast<std::size_t>(row)]->transform();
    for (int i = 0; i < t->childCount(); ++i) n += t->GetChild(i)->gameObject()->GetComponent<RoomIcon>() ? 0 : 1;
    return n;
  }

  UIMap* map = nullptr;
};

TEST_F(RunMapTest, NewMapLaysOutRowsRoomsDecorationsAndTheStart) {
  Show(SmallMap());
  ASSERT_EQ(map->IconRootArray.size(), 5u);
  for (int i = 0; i < 5; ++i) {
    EXPECT_EQ(map->IconRootArray[i]->gameObject()->name(), "RootList" + std::to_string(i));
    // Rows are 80 apart and run downward: with five of them row 0 is at 200, row 2 at 40 and row 4
    // at -120.
    EXPECT_FLOAT_EQ(map->IconRootArray[i]->anchoredPosition().y, 80.f * 5 * 0.5f - 80.f * i);
  }
  ASSERT_EQ(map->LayerCount(), 3);
  RoomIcon* shop = Icon(0, 1);
  EXPECT_EQ(shop->gameObject()->name(), "Room0_1");
  EXPECT_EQ(shop->transform()->parent(), map->IconRootArray[3]->transform());
  // Layers are 162 apart and the first stands one step in, so layer 0 is at 162 and layer 2 at
  // 486.
  EXPECT_FLOAT_EQ(Anchored(shop).x, 162.f);
  EXPECT_FLOAT_EQ(Anchored(Icon(2, 0)).x, 162.f * 3);
  // MyPos holds layer and index, so the shop is (0, 1) although it is on row 3; RoomIndexList
  // below holds the rows.
  EXPECT_EQ(shop->MyPos, (engine::Vector2{0, 1}));
  EXPECT_EQ(shop->back->sprite, "ui/circle");
  EXPECT_EQ(map->RoomIndexList, (std::vector<std::vector<int>>{{1, 3}, {0, 2, 4}, {1}}));
  // Decorations fill the free rows of each layer's parity: none in layer 1, rows 3 in layer 2.
  ASSERT_EQ(map->BackIconList.size(), 3u);
  EXPECT_EQ(map->BackIconList[0].size(), 0u);
  EXPECT_EQ(map->BackIconList[1].size(), 0u);
  EXPECT_EQ(map->BackIconList[2].size(), 1u);
  // The start image on the start row, the marker on it, nothing passed yet.
  EXPECT_EQ(Plain(2), 1);
  // This is layer 2's decoration: its boss takes row 1 and leaves row 3, the other odd row, free.
  EXPECT_EQ(Plain(3), 1);
  EXPECT_EQ(Anchored(map->PlayerArrow.get()), map->RoomRoot->anchoredPosition() + map->IconRootArray[2]->anchoredPosition());
  // Layer -1 means still at the start. Progress counts the layer plus one, hence 0 of 3.
  EXPECT_EQ(map->currentRoomPos, (engine::Vector2{-1, 0}));
  EXPECT_EQ(Progress(), "0/3");
  EXPECT_TRUE(Grey(Icon(1, 0)));
}

TEST_F(RunMapTest, OddStartRowHasNoStartImageAndKeepsTheMarker) {
  auto m = SmallMap();
  m->StartPoint = 1;
  // A recognisable position set before the map is built: finding it unchanged afterwards shows
  // that nothing placed the marker.
  map->PlayerArrow->_layoutRect->SetAnchoredPosition({5, 5});
  Show(m);
  EXPECT_EQ(Plain(1), 0);
  EXPECT_EQ(Anchored(map->PlayerArrow.get()), (engine::Vector2{5, 5}));
  // Layer 0 still follows the one-row rule from row 1: only the room on row 0 would do, there is none.
  EXPECT_EQ(Selectable(0), (std::vector<bool>{true, true}));  // the dead-end rule opens the layer
}

TEST_F(RunMapTest, NextLayerOpensByTheOneRowRule) {
  Show(SmallMap());
  // At the start: both rooms of layer 0 touch row 2, with both hints; layer 1 stays grey.
  EXPECT_EQ(Selectable(0), (std::vector<bool>{true, true}));
  EXPECT_TRUE(HintShown(true));
  EXPECT_TRUE(HintShown(false));
  EXPECT_FALSE(Grey(Icon(0, 0)));
  EXPECT_TRUE(Grey(Icon(1, 0)));
  EXPECT_TRUE(map->ReadyToMove);
  EXPECT_TRUE(manager->StageText->gameObject()->activeSelf());
  EXPECT_EQ(manager->StageText->text, "准备前进");

  // From row 1: rows 0 and 2 open; row 4, two rows away, only loses its grey.
  Walk(Icon(0, 0));
  ASSERT_EQ(map->CurrentRoomIcon.get(), Icon(0, 0));
  map->Open(UI_CLOSE_EVENT::关闭);
  map->goNextRoom();
  EXPECT_EQ(Selectable(0), (std::vector<bool>{false, false}));
  // Rows 0, 2 and 4 are 1, 1 and 3 rows away from row 1, and only a distance of one opens a room.
  EXPECT_EQ(Selectable(1), (std::vector<bool>{true, true, false}));
  EXPECT_FALSE(Grey(Icon(1, 2)));
  EXPECT_TRUE(HintShown(true));
  EXPECT_TRUE(HintShown(false));
  EXPECT_EQ(Progress(), "1/3");
}

TEST_F(RunMapTest, ADeadEndOpensTheWholeNextLayer) {
  auto m = MakeMap(5, 2, {{{1, ROOM_TYPE::BATTLE_NORMAL}}, {{4, ROOM_TYPE::SHOP}}, {{3, ROOM_TYPE::BATTLE_FINAL_BOSS}}});
  Show(m);
  Walk(Icon(0, 0));
  // Row 4 is three rows from row 1, so no room qualifies. The capture starts after the walk, so
  // the message it finds comes from this goNextRoom.
  engine::Log::Capture log;
  map->goNextRoom();
  EXPECT_EQ(Selectable(1), (std::vector<bool>{true}));
  EXPECT_TRUE(log.Contains("整层可选"));
}

TEST_F(RunMapTest, TapsCountOnlyOnSelectableRoomsWhileTheMapIsReady) {
  Show(SmallMap());
  Icon(1, 0)->SelectRoom();  // not selectable
  EXPECT_EQ(map->currentRoomPos, (engine::Vector2{-1, 0}));
  EXPECT_TRUE(map->ReadyToMove);

  Icon(0, 1)->SelectRoom();
  // No frame is stepped in this test: position, progress, readiness and hints all change in the
  // tap itself, before the marker moves.
  EXPECT_EQ(map->currentRoomPos, (engine::Vector2{0, 1}));
  EXPECT_FALSE(map->ReadyToMove);
  EXPECT_FALSE(HintShown(true));
  EXPECT_EQ(Progress(), "1/3");
  // During the walk another tap clears only that room.
  Icon(0, 0)->SelectRoom();
  EXPECT_FALSE(Icon(0, 0)->CanSelect);
  EXPECT_EQ(map->currentRoomPos, (engine::Vector2{0, 1}));
  EXPECT_EQ(map->PlayerArrow->Target.get(), Icon(0, 1));
}

TEST_F(RunMapTest, ScrollStaysWithinThePlaneAndAMapNoWiderThanTheScreenDoesNotScroll) {
  std::vector<Layer> layers(10, Layer{});
  // Rooms alternate between rows 1 and 2, so each layer is one row from the one before and the
  // dead-end rule stays out of it.
  for (int k = 0; k < 10; ++k) layers[k] = {{k % 2 == 0 ? 1 : 2, ROOM_TYPE::BATTLE_NORMAL}};
  Show(MakeMap(5, 2, layers));
  const float W = map->VisibleWidth();
  const float offset = static_cast<float>(map->OffsetDis);
  EXPECT_FLOAT_EQ(map->MapSize, map->PlaceOf(*Icon(9, 0)).x + 2 * 162.f + 2 * offset);
  ASSERT_GT(map->MapSize, W);
  // The plane moves left as the view moves right, so the scroll is its negated x.
  auto scroll = [&] { return -map->RoomListPlane->anchoredPosition().x; };
  map->ScrollTo(0.f, 0.f);
  EXPECT_FLOAT_EQ(scroll(), 0.f);
  map->ScrollTo(100000.f, 0.f);
  EXPECT_FLOAT_EQ(scroll(), map->MapSize - W);
  map->ScrollTo(100000.f, offset);  // the walk keeps the margins out of view
  EXPECT_FLOAT_EQ(scroll(), map->MapSize - W - 2 * offset);
  map->ScrollTo(W, offset);
  // Away from both limits the target is centred: half a screen is taken off, then the margin.
  EXPECT_FLOAT_EQ(scroll(), W - W * 0.5f - offset);

  Show(SmallMap());
  // A short map is widened to the screen's width, which leaves no range to scroll however far the
  // target lies.
  EXPECT_FLOAT_EQ(map->MapSize, W);
  map->ScrollTo(100000.f, offset);
  EXPECT_FLOAT_EQ(scroll(), 0.f);
}

struct ArrivalCase {
  const char* label;
  ROOM_TYPE type;
  int stamp;                  // -1 none
  const char* screen;         // stand-in opened by the room's step
  const char* stage;          // banner after arrival
  bool mapStays;
};

class ArrivalTest : public RunMapTest, public ::testing::WithParamInterface<ArrivalCase> {};

TEST_P(ArrivalTest, ArrivalQueuesTheRoomsStepAndClosesTheMapASecondLater) {
  const ArrivalCase& c = GetParam();
  Show(MakeMap(3, 0, {{{1, c.type}}, {{0, ROOM_TYPE::BATTLE_NORMAL}}, {{1, ROOM_TYPE::BATTLE_FINAL_BOSS}}}));
  // Set beforehand so that the arrival's effect shows: an unknown room keeps this value, other
  // types reset it to NULL_.
  manager->UnknownRoomType = UNKNOWN_ROOM_TYPE::RECRUIT;
  // Hidden first, so that finding it shown at the end proves the room's step opened it.
  HidePreparation();
  RoomIcon* icon = Icon(0, 0);
  Walk(icon);
  ASSERT_EQ(map->CurrentRoomIcon.get(), icon) << c.label;
  EXPECT_EQ(manager->currentRoomData.Type, c.type) << c.label;
  EXPECT_EQ(manager->UnknownRoomType, c.type == ROOM_TYPE::UNKNOWN ? UNKNOWN_ROOM_TYPE::RECRUIT : UNKNOWN_ROOM_TYPE::NULL_)
      << c.label;
  EXPECT_EQ(icon->RoomData.EndIconIndex, c.stamp) << c.label;
  EXPECT_EQ(icon->EndIconImage->gameObject()->activeSelf(), c.stamp >= 0) << c.label;
  if (c.stage) {
    EXPECT_EQ(manager->StageText->text, c.stage) << c.label;
  }
  // Sixty frames make up the second's delay; one more gets past it.
  for (int i = 0; i < 61; ++i) world.Step();
  EXPECT_EQ(MapShown(), c.mapStays) << c.label;
  // The whole list is compared, so a second screen, or the same one opened twice, fails too.
  EXPECT_EQ(Called(), c.screen ? Names{c.screen} : Names{}) << c.label;
  if (!c.screen) {
    EXPECT_TRUE(PreparationShown()) << c.label;
  }
  EXPECT_FALSE(icon->CanSelectBack->activeSelf()) << c.label;
  EXPECT_TRUE(manager->EventsQueue.empty()) << c.label;
}

// The label becomes part of the test's name, so it must be unique and made of letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(
    Rooms, ArrivalTest,
    ::testing::Values(ArrivalCase{"shop", ROOM_TYPE::SHOP, 0, "Shop", "准备前进", false},
                      ArrivalCase{"select_shop", ROOM_TYPE::SELECT_SHOP, 0, "Shop", "准备前进", false},
                      ArrivalCase{"altar", ROOM_TYPE::ALTAR, 0, "Altar", "进入祭坛", false},
                      ArrivalCase{"unknown", ROOM_TYPE::UNKNOWN, -1, "SelectUnknownRoom", nullptr, true},
                      ArrivalCase{"battle", ROOM_TYPE::BATTLE_NORMAL, -1, nullptr, nullptr, false},
                      ArrivalCase{"treasure", ROOM_TYPE::TREASURE_CHEST, -1, nullptr, nullptr, false}),
    [](const ::testing::TestParamInfo<ArrivalCase>& info) { return std::string(info.param.label); });

TEST_F(RunMapTest, ResultsStampTheRoomTheBattleWasIn) {
  Show(SmallMap());
  Walk(Icon(0, 0));
  StandInScreen::Calls.clear();
  // Battle rooms get no stamp on arrival; it comes with the result, and here result 2 gives stamp
  // index 1.
  manager->BattleResult = 2;
  manager->GetRewardEnd();
  EXPECT_EQ(Icon(0, 0)->RoomData.EndIconIndex, 1);
  EXPECT_EQ(Icon(0, 0)->EndIconImage->sprite, Icon(0, 0)->EndIconSpriteList[1]);
}

// The saved row count and start row are only compared with the configuration: a difference is
// logged and the configuration's 5 and 2 stay in force. A saved position that names no room
// resumes at the start, (-1, 0).
struct ContinueCase {
  const char* label;
  engine::Vector2 saved;
  int savedRows, savedStart;
  engine::Vector2 resumed;
  const char* logged;  // nullptr: nothing to say
};

class ContinueTest : public RunMapTest, public ::testing::WithParamInterface<ContinueCase> {};

TEST_P(ContinueTest, AContinuedRunResumesOnItsRoomWithThePassedLayersInColour) {
  const ContinueCase& c = GetParam();
  auto m = SmallMap();
  m->LevelRoomData[0].RoomDataArray[1].EndIconIndex = 0;  // an authored stamp shows once passed
  sl->IsLoad = true;
  sl->playerLevelData.currentRoomPos = c.saved;
  sl->playerLevelData.IconRootNum = c.savedRows;
  sl->playerLevelData.StartPoint = c.savedStart;
  engine::Log::Capture log;
  // Init is called without Open or goNextRoom, so the selectable rooms checked below must be
  // restored by Init itself.
  manager->currentRoomConfig = m;
  map->Init();
  sl->IsLoad = false;
  EXPECT_EQ(map->currentRoomPos, c.resumed) << c.label;
  EXPECT_EQ(map->IconRootNum, 5) << c.label;
  EXPECT_EQ(map->StartPoint, 2) << c.label;
  if (c.logged) {
    EXPECT_TRUE(log.Contains(c.logged)) << c.label;
  }
  const int x = static_cast<int>(c.resumed.x);
  if (x < 0) {
    EXPECT_EQ(map->CurrentRoomIcon.get(), nullptr);
    EXPECT_EQ(Selectable(0), (std::vector<bool>{true, true})) << c.label;
    EXPECT_EQ(Progress(), "0/3");
    return;
  }
  RoomIcon* current = Icon(x, static_cast<int>(c.resumed.y));
  EXPECT_EQ(map->CurrentRoomIcon.get(), current) << c.label;
  EXPECT_EQ(Anchored(map->PlayerArrow.get()), map->PlaceOf(*current)) << c.label;
  for (int k = 0; k <= x; ++k)
    for (auto& ref : map->RoomList[k]) EXPECT_FALSE(Grey(ref.get())) << c.label << " layer " << k;
  EXPECT_TRUE(Icon(0, 1)->EndIconImage->gameObject()->activeSelf()) << c.label;
  EXPECT_FALSE(Icon(0, 0)->EndIconImage->gameObject()->activeSelf()) << c.label;  // stamps are not saved
  EXPECT_EQ(Progress(), std::to_string(x + 1) + "/3") << c.label;
  if (x == 0) {
    EXPECT_EQ(Selectable(1), (std::vector<bool>{false, true, true})) << c.label;  // from row 3
  }
}

// SmallMap has layers 0 to 2, and layer 1 has indexes 0 to 2, so (7, 0) and (1, 3) both miss. A
// fractional index and a layer below -1 are turned down in the same way.
INSTANTIATE_TEST_SUITE_P(
    Saves, ContinueTest,
    ::testing::Values(ContinueCase{"first_layer", {0, 1}, 5, 2, {0, 1}, nullptr},
                      ContinueCase{"second_layer", {1, 2}, 5, 2, {1, 2}, nullptr},
                      ContinueCase{"at_the_start", {-1, 0}, 5, 2, {-1, 0}, nullptr},
                      ContinueCase{"rows_differ", {0, 1}, 9, 2, {0, 1}, "IconRootNum 9"},
                      ContinueCase{"start_differs", {0, 1}, 5, 4, {0, 1}, "StartPoint 4"},
                      ContinueCase{"no_such_layer", {7, 0}, 5, 2, {-1, 0}, "从起点继续"},
                      ContinueCase{"no_such_index", {1, 3}, 5, 2, {-1, 0}, "从起点继续"},
                      ContinueCase{"half_a_room", {0, 0.5f}, 5, 2, {-1, 0}, "从起点继续"},
                      ContinueCase{"below_the_start", {-3, 0}, 5, 2, {-1, 0}, "从起点继续"}),
    [](const ::testing::TestParamInfo<ContinueCase>& info) { return std::string(info.param.label); });

TEST_F(RunMapTest, BadRoomDataIsSkippedOrShownPlain) {
  auto m = SmallMap();
  m->LevelRoomData[1].RoomDataArray[0].ColumnPos = 9;  // outside the rows
  m->RoomIconBack.erase(ROOM_TYPE::SHOP);
  m->BackIcon.clear();
  engine::Log::Capture log;
  Show(m);
  EXPECT_EQ(map->RoomList[1].size(), 2u);
  // The skipped room leaves a gap in the names but not in the list: list index 0 now holds the
  // room authored at index 1.
  EXPECT_EQ(Icon(1, 0)->gameObject()->name(), "Room1_1");
  EXPECT_EQ(Icon(0, 1)->back->sprite, "");
  for (const auto& layer : map->BackIconList) EXPECT_TRUE(layer.empty());
  EXPECT_TRUE(log.Contains("不在地图之内"));
  EXPECT_TRUE(log.Contains("底图"));
}

TEST_F(RunMapTest, SpaceMakesEveryRoomSelectable) {
  Show(SmallMap());
  // The key must be down while the frame runs, and the reset releases it afterwards. Layer 2 shows
  // the effect best, as the one-row rule keeps it closed at the start.
  engine::Input::SetKey(engine::KeyCode::Space, true);
  world.Step();
  engine::Input::Reset();
  for (int k = 0; k < 3; ++k)
    for (auto& ref : map->RoomList[k]) {
      EXPECT_TRUE(ref->CanSelect);
      EXPECT_FALSE(Grey(ref.get()));
    }
}

TEST_F(RunMapTest, TowerProgressNamesTheLevel) {
  root->GameMode = GAME_MODE::TOWER;
  // The level counts from zero, so 1 is shown as the second.
  tower->CurrentLevel = 1;
  Show(SmallMap());
  EXPECT_EQ(Progress(), "第2层 0/3");
  Walk(Icon(0, 0));
  map->goNextRoom();
  Icon(1, 0)->SelectRoom();
  EXPECT_EQ(Progress(), "第2层 2/3");
}

}  // namespace
