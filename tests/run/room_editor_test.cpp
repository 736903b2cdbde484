/*
 * Tests the room editor on a small hex field: placing and deleting units, the ghost and indicator
 * under the pointer, the card palettes, saving and loading a lineup, and the round trip to a test
 * battle. SetUp builds the objects in code and links them, but the editor is ready only after
 * Start has stepped the world once; teams meant to be rebuilt go into the root before that. The
 * panel holds the selected card and the lineup record, the manager holds the unit lists and the
 * map, and both must agree with the tiles' occupied flags. Teams pass between editor and battle
 * through the root's TestEnemyTeam, TestFriendTeam and TestTeamsFromEditor.
 */
#include <gtest/gtest.h>

#include <optional>
#include <set>
#include <string>
#include <vector>

#include "../battle/support/BattleFixture.h"
#include "../battle/support/HexField.h"
#include "battle/RoomConfigs.h"
#include "battle/TestBattleTeams.h"
#include "core/GameModel.h"
#include "engine/input/Input.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "run/editor/RoomEditorContrl.h"
#include "run/editor/RoomEditorManager.h"
#include "run/editor/RoomEditorScene.h"
#include "run/editor/SkillSelectContrl.h"
#include "tilemap/MapView.h"

using engine::Vector3;
using engine::Vector3Int;

namespace {

// Radius 3, the middle column on neither side.
std::shared_ptr<tilemap::MapSettings> EditorField() { return HexField(3.f, false); }

// Tile centres of that field (edge 1): column q at x = 1.5 q.
constexpr Vector3 kEnemyA{1.5f, 0.f, 0.8660254f};
constexpr Vector3 kEnemyB{3.f, 0.f, 0.f};
// The sign of x gives the side: positive columns belong to the enemy, negative ones to the
// friends, and x = 0 to neither.
constexpr Vector3 kFriendA{-1.5f, 0.f, 0.8660254f};
constexpr Vector3 kMiddle{0.f, 0.f, 0.f};
// A big unit stands 0.875 above a tile's centre: that tile, the one above it and the two beside,
// here (3, -3.46), (3, -1.73), (1.5, -2.6) and (4.5, -2.6).
constexpr Vector3 kBig{3.f, 0.f, -2.589101f};

// The editor built in code over the small field: manager, panel with two palettes, ghost and
// indicator, the real unit template. Nothing has started.
class RoomEditorTest : public BattleFixture {
 protected:
  // Objects are made before whatever refers to them, so the manager comes last: it takes the
  // indicator, ghost, unit root, list panel and editor panel by pointer.
  void SetUp() override {
    BattleFixture::SetUp();
    RegisterRoomEditor(world);
    // Stands in for the battle scene: loading it only notes its name in loaded, so a test can see
    // the switch while the editor's objects stay as they are.
    world.scenes().Register("Battle_Test", [this] { loaded = "Battle_Test"; });
    for (int r = 0; r < 4; ++r) {
      // The loop index is both the RANK value and the position in this list, so the two orders
      // have to agree.
      static constexpr const char* kNames[] = {"NORMAL", "RARE", "EPIC", "LEGEND"};
      root->FigureRankSprite.insert_or_assign(static_cast<RANK>(r), std::string("widgets/CardBase_") + kNames[r]);
    }
    root->FigureRankSprite.insert_or_assign(RANK::SPECIAL, "widgets/CardBase_SPECIAL");
    root->FigureRankSprite.insert_or_assign(RANK::HERO_FOREST, "widgets/CardBase_HERO_FOREST");
    // 2001 is the id the tests use for a unit with the four-tile footprint; 1 and 6 serve as
    // ordinary one-tile units.
    root->BossLibConfig.dic[2001].Shape = SHAPE::BIG;
    for (auto& [id, c] : root->FigureLibConfig.dic) c.skeletonDataAsset = "bear";

    engine::NewObject("MapView")->AddComponent<tilemap::MapView>();
    engine::GameObject* box = engine::NewObject("IndicatorBox");
    indicator = box->AddComponent<IndicatorBox>();
    indicator->Normal = engine::NewObject("Normal", box->transform());
    indicator->Big = engine::NewObject("Big", box->transform());
    engine::GameObject* ghost = engine::NewObject("MoveImage");
    ghost->SetActive(false);
    moveImage = ghost->AddComponent<FigureMoveImage>();
    units = engine::NewObject("UnitRoot")->transform();

    engine::GameObject* canvas = engine::NewObject("Editor");
    canvas->AddComponent<engine::RectTransform>();
    engine::GameObject* listUi = engine::NewObject("FigureListUI", canvas->transform());
    listPanel = listUi->AddComponent<engine::RectTransform>();
    panel = canvas->AddComponent<RoomEditorContrl>([&](RoomEditorContrl& p) {
      p.SelectCardBack = engine::NewObject("SelectCardBack", listUi->transform());
      // The order fixes the palette indices used by CardOf and ChangeUI: 0 holds the ordinary
      // figures, 1 the bosses.
      for (const char* library : {"FigureLibConfig", "BossLibConfig"}) {
        engine::GameObject* go = engine::NewObject(std::string("Palette ") + library, listUi->transform());
        go->AddComponent<engine::RectTransform>();
        engine::GameObject* slots = engine::NewObject("ListRoot", go->transform());
        slots->AddComponent<engine::RectTransform>();
        p.UIList.push_back(go->AddComponent<RoomEditNormalCardList>([&](RoomEditNormalCardList& l) {
          l.ListRoot = slots->transform();
          l.BackPrefab = "widgets/RoomEditBack";
          l.UseFigureConfigs = library;
        }));
      }
      // Lends the panel the fixture's own record, so tests can fill and inspect record.dic
      // directly. Passing null instead makes the panel look the record up through
      // CurrentLineupConfig.
      p.UseLineupRecord(&record);
    });
    manager = engine::NewObject("RoomEditorManager")->AddComponent<RoomEditorManager>([&](RoomEditorManager& m) {
      m.MapSettings = EditorField();
      m.IndicatorBox = indicator;
      m.UnitRoot = units;
      m.FigureListUI = listPanel;
      m.RoomEditorUI = panel;
      m.FigurePre = "units/RoomEditFigure";
      m.MoveImage = moveImage;
      m.RayMaskLayers = {"Figure"};
    });
  }
  // Input and the pause flag are static and survive the world. Starting the editor sets the pause,
  // so without the reset the next test would begin paused, perhaps with a button still held.
  void TearDown() override {
    engine::Input::Reset();
    GameModel::isPause = false;
    BattleFixture::TearDown();
  }
  // The first step runs the components' start-up, which creates the map, fills the palettes and
  // rebuilds any teams waiting in the root.
  void Start() { world.Step(); }
  // Replaces the manager's lookup of the ground under the pointer with a fixed answer, so no
  // camera is needed; nullopt means that the pointer meets no ground.
  void PointAt(std::optional<Vector3> ground) {
    manager->GroundPosition = [ground](const tilemap::GridPlane&) { return ground; };
  }
  // A left (0) or right (1) press of one frame.
  void Press(int button) {
    // Takes two frames: the first sees the button down, the second sees it up again, so a
    // following Press counts as a new one.
    engine::Input::SetButton(button, true);
    world.Step();
    engine::Input::SetButton(button, false);
    world.Step();
  }
  // Null when the palette has no card for the id. The cards exist only once Start has filled the
  // palettes.
  RoomEditCard* CardOf(int palette, int id) const {
    for (const auto& ref : panel->UIList[static_cast<std::size_t>(palette)]->ItemList)
      if (ref && ref->FigureConfig.ID == id) return ref.get();
    return nullptr;
  }
  tilemap::TileEntity* TileAt(Vector3 p) const { return manager->Map()->Tile(p); }
  // Keeps the list's order and leaves out references whose unit is gone, so the result can be
  // shorter than the list itself.
  static std::vector<int> Ids(const std::vector<engine::Ref<RoomEditFigure>>& list) {
    std::vector<int> out;
    for (const auto& ref : list)
      if (ref) out.push_back(ref->FigureConfig.ID);
    return out;
  }
  // Goes over the whole map rather than the expected tiles, so a tile marked by mistake or never
  // freed changes the count.
  int OccupiedCount() const {
    int n = 0;
    for (const auto& [pos, tile] : manager->Map()->Tiles) n += tile->occupied ? 1 : 0;
    return n;
  }

  IndicatorBox* indicator = nullptr;
  FigureMoveImage* moveImage = nullptr;
  engine::Transform* units = nullptr;
  engine::RectTransform* listPanel = nullptr;
  RoomEditorContrl* panel = nullptr;
  RoomEditorManager* manager = nullptr;
  SingleRoomLibConfig record;
  // Written by the registered scene callback, so it stays empty until a scene switch is carried
  // out.
  std::string loaded;
};

TEST_F(RoomEditorTest, StartsPausedPlacingEnemiesWithTheFirstPaletteShown) {
  Start();
  EXPECT_EQ(RoomEditorManager::Instance.get(), manager);
  EXPECT_TRUE(GameModel::isPause);
  EXPECT_EQ(manager->CurrentTeam, TEAM::ENEMY);
  ASSERT_NE(manager->Map(), nullptr);
  // The mask is worked out at start from the layer names given in RayMaskLayers, not set by the
  // fixture.
  EXPECT_EQ(manager->RayMask.value, engine::LayerMask::GetMask("Figure"));
  EXPECT_TRUE(panel->UIList[0]->gameObject()->activeSelf());
  EXPECT_FALSE(panel->UIList[1]->gameObject()->activeSelf());
  EXPECT_FALSE(panel->SelectCardBack->activeSelf());
  EXPECT_EQ(panel->LineupName, "CurrentLineupConfig");
}

TEST_F(RoomEditorTest, PlacementIsValidOnlyWhereTheWholeFootprintIsFreeOnTheTeamsSide) {
  Start();
  manager->CreateFigure(TEAM::ENEMY, kEnemyB, *root->GetFigureConfig(6));  // occupies (3, 0)
  struct Case {
    const char* what;
    Vector3 at;
    SHAPE shape;
    TEAM team;
    bool valid;
  };
  // The last big rows follow from the footprint. Centre (3, -0.857) is 0.875 above (3, -1.73), so
  // the tile above is the occupied (3, 0). Centre (4.5, 1.741) stands on (4.5, 0.87) and needs (6,
  // 1.73), a fourth column outside radius 3. Centre (1.5, 1.741) needs (0, 1.73), in the middle
  // column.
  const Case cases[] = {
      {"free enemy tile", kEnemyA, SHAPE::NORMAL, TEAM::ENEMY, true},
      {"occupied", kEnemyB, SHAPE::NORMAL, TEAM::ENEMY, false},
      {"middle column", kMiddle, SHAPE::NORMAL, TEAM::ENEMY, false},
      {"friendly side", kFriendA, SHAPE::NORMAL, TEAM::ENEMY, false},
      {"off the map", {9.f, 0.f, 0.f}, SHAPE::NORMAL, TEAM::ENEMY, false},
      {"friend on its side", kFriendA, SHAPE::NORMAL, TEAM::FRIEND, true},
      {"friend on the enemy side", kEnemyA, SHAPE::NORMAL, TEAM::FRIEND, false},
      {"big, all four free", kBig, SHAPE::BIG, TEAM::ENEMY, true},
      {"big, one tile occupied", {3.f, 0.f, -0.857f}, SHAPE::BIG, TEAM::ENEMY, false},
      {"big, one tile off the map", {4.5f, 0.f, 1.741f}, SHAPE::BIG, TEAM::ENEMY, false},
      {"big, one tile in the middle", {1.5f, 0.f, 1.741f}, SHAPE::BIG, TEAM::ENEMY, false},
      {"big friend on the enemy side", kBig, SHAPE::BIG, TEAM::FRIEND, false},
  };
  for (const Case& c : cases) EXPECT_EQ(manager->CanPlace(c.at, c.shape, c.team), c.valid) << c.what;

  // The pointer follows the same rule, for the team being placed.
  ASSERT_NE(CardOf(0, 1), nullptr);
  CardOf(0, 1)->Select();
  EXPECT_TRUE(panel->SelectCardBack->activeSelf());
  for (const Case& c : cases) {
    // The selected card is a one-tile unit, so the pointer cannot try the big rows.
    if (c.shape != SHAPE::NORMAL) continue;
    // ChangeTeam is a toggle, so it is called only when the row's team differs from the current
    // one.
    if (manager->CurrentTeam != c.team) manager->ChangeTeam();
    PointAt(c.at);
    const std::size_t before = manager->FriendList.size() + manager->EnemyList.size();
    Press(0);
    const std::size_t after = manager->FriendList.size() + manager->EnemyList.size();
    // A valid spot gets a unit and then is taken; clear it for the next rows.
    EXPECT_EQ(after, before + (c.valid ? 1 : 0)) << c.what;
    // kEnemyA returns in a later row as a friend on the enemy side. That row must fail because of
    // the side, not because a unit was left on the tile.
    if (c.valid) (c.team == TEAM::ENEMY ? manager->EnemyList : manager->FriendList).back()->Delect();
    world.Step();
  }
}

TEST_F(RoomEditorTest, TheGhostIsGreenWhereValidRedWhereNotAndHiddenOffTheMap) {
  Start();
  CardOf(0, 1)->Select();
  // The tint is carried by the renderer's black colour. Without a renderer this gives a default
  // colour, so the comparison fails instead of dereferencing null.
  auto tint = [&] { return moveImage->meshRenderer ? moveImage->meshRenderer->black() : engine::Color{}; };
  PointAt(kEnemyA);
  world.Step();
  EXPECT_TRUE(moveImage->gameObject()->activeSelf());
  // The ghost snaps to the tile's own position rather than following the exact pointer point.
  EXPECT_EQ(moveImage->transform()->position(), TileAt(kEnemyA)->WorldPos);
  EXPECT_EQ(tint(), (engine::Color{0.f, 1.f, 0.f, 1.f}));
  EXPECT_TRUE(indicator->Normal->activeSelf());
  PointAt(kFriendA);
  world.Step();
  EXPECT_EQ(tint(), (engine::Color{1.f, 0.f, 0.f, 1.f}));
  PointAt(std::nullopt);
  world.Step();
  EXPECT_FALSE(moveImage->gameObject()->activeSelf());
  EXPECT_FALSE(indicator->Normal->activeSelf());

  // A big unit's card: the big box, at the nearest of the four points around the tile.
  ASSERT_NE(CardOf(1, 2001), nullptr);
  // Changing the palette drops the selected card, so the ghost has nothing to show until the boss
  // card is chosen.
  panel->ChangeUI(1);
  EXPECT_EQ(panel->CurrentCard(), nullptr);
  CardOf(1, 2001)->Select();
  EXPECT_EQ(manager->BoxShape, SHAPE::BIG);
  // Lies in kEnemyA's tile, centre (1.5, 0.866), towards its upper edge, so the box goes 0.875
  // above that centre, to z = 1.741. The placement table rejects this very spot for a big unit:
  // the box is shown even where the unit cannot stand.
  PointAt(Vector3{1.6f, 0.f, 1.2f});
  world.Step();
  EXPECT_TRUE(indicator->Big->activeSelf());
  EXPECT_EQ(indicator->transform()->position(), (TileAt(kEnemyA)->WorldPos + Vector3{0.f, 0.f, 0.875f}));
}

TEST_F(RoomEditorTest, CreateAndDeleteKeepListsAndTilesInStepClearSelfLeavesTheList) {
  Start();
  RoomEditFigure* boss = manager->CreateFigure(TEAM::ENEMY, kBig, *root->GetFigureConfig(2001));
  RoomEditFigure* a = manager->CreateFigure(TEAM::ENEMY, kEnemyB, *root->GetFigureConfig(6));
  RoomEditFigure* f = manager->CreateFigure(TEAM::FRIEND, kFriendA, *root->GetFigureConfig(1));
  ASSERT_TRUE(boss && a && f);
  EXPECT_EQ(Ids(manager->EnemyList), (std::vector<int>{2001, 6}));
  EXPECT_EQ(Ids(manager->FriendList), std::vector<int>{1});
  // Four tiles for the big unit and one for each of the other two.
  EXPECT_EQ(OccupiedCount(), 4 + 1 + 1);
  EXPECT_EQ(boss->CurrentTiles.size(), 4u);
  EXPECT_EQ(f->CurrentTiles[0], TileAt(kFriendA));
  EXPECT_EQ(f->transform()->parent(), units);
  // Friends and enemies use the same size and differ in the sign of x, which mirrors the enemy.
  EXPECT_EQ(f->skeletonAnimation->transform()->localScale().x, 0.5f);
  EXPECT_EQ(a->skeletonAnimation->transform()->localScale().x, -0.5f);

  int deleted = 0;
  boss->OnDelect = [&] { ++deleted; };
  // Delect does the whole job: it calls OnDelect once, takes the unit out of its list and frees
  // all four tiles, leaving 6 - 4 = 2.
  boss->Delect();
  EXPECT_EQ(deleted, 1);
  EXPECT_EQ(Ids(manager->EnemyList), std::vector<int>{6});
  EXPECT_EQ(OccupiedCount(), 2);
  // The lists and tiles change at once, but the object itself leaves the world only with the next
  // step.
  world.Step();
  EXPECT_EQ(world.Find("RoomEditFigure"), a->gameObject());  // the boss is gone

  // ClearSelf frees and destroys, and leaves the list to its caller.
  a->ClearSelf();
  // The entry stays behind although its unit has been cleared, so a caller of ClearSelf has to
  // empty the list itself, as ClearFriend does for the friends.
  EXPECT_EQ(manager->EnemyList.size(), 1u);
  EXPECT_FALSE(TileAt(kEnemyB)->occupied);
  manager->ClearFriend();
  EXPECT_TRUE(manager->FriendList.empty());
  EXPECT_EQ(OccupiedCount(), 0);
}

TEST_F(RoomEditorTest, AFootprintTileTheMapLacksIsNeverMarked) {
  Start();
  // Forced past the checks: the tile off the map stays an empty entry.
  RoomEditFigure* boss = manager->CreateFigure(TEAM::ENEMY, {4.5f, 0.f, 1.741f}, *root->GetFigureConfig(2001));
  ASSERT_NE(boss, nullptr);
  // CreateFigure does not ask CanPlace, so callers check first. Here x = 4.5 is column 3 and the
  // tile to its right would be in column 4, beyond radius 3; that leaves three real tiles and one
  // null that marking and freeing both pass over.
  int present = 0;
  for (tilemap::TileEntity* t : boss->CurrentTiles) present += t ? 1 : 0;
  EXPECT_EQ(present, 3);
  EXPECT_EQ(OccupiedCount(), 3);
  boss->Delect();
  EXPECT_EQ(OccupiedCount(), 0);
}

TEST_F(RoomEditorTest, ARightClickOnAPlacedUnitDeletesItTheGridKeyTogglesTheGrid) {
  // This test goes through the real pointer ray instead of PointAt, so it needs a camera.
  CreateRoomEditorCamera();
  Start();
  manager->CreateFigure(TEAM::ENEMY, kEnemyA, *root->GetFigureConfig(6));
  RoomEditFigure* b = manager->CreateFigure(TEAM::ENEMY, kEnemyB, *root->GetFigureConfig(6));
  world.Step();
  // Aims 0.6 above the ground so that the ray meets the unit's body, not just the tile beneath it.
  const Vector3 screen = engine::Camera::main()->WorldToScreenPoint(kEnemyA + Vector3{0.f, 0.6f, 0.f});
  engine::Input::SetPointer({screen.x, screen.y});
  Press(0);  // no card: a left click does nothing
  EXPECT_EQ(manager->EnemyList.size(), 2u);
  Press(1);
  ASSERT_EQ(manager->EnemyList.size(), 1u);
  EXPECT_EQ(manager->EnemyList[0].get(), b);
  EXPECT_FALSE(TileAt(kEnemyA)->occupied);
  Press(1);  // nothing there any more
  EXPECT_EQ(manager->EnemyList.size(), 1u);

  tilemap::MapView* view = engine::FindObjectOfType<tilemap::MapView>();
  // The view builds its grid from the map here; the toggle below is then compared with whatever
  // state the grid starts in.
  view->Init(*manager->Map());
  const bool shown = view->Grid->activeSelf();
  engine::Input::SetKey(engine::KeyCode::G, true);
  world.Step();
  engine::Input::SetKey(engine::KeyCode::G, false);
  world.Step();  // on release
  EXPECT_NE(view->Grid->activeSelf(), shown);
}

TEST_F(RoomEditorTest, ChangeTeamSwapsSidesMovesThePanelAndFlipsTheGhost) {
  Start();
  CardOf(0, 1)->Select();
  ASSERT_NE(moveImage->skeletonAnimation.get(), nullptr);
  EXPECT_EQ(moveImage->skeletonAnimation->transform()->localScale().x, -0.5f);
  manager->ChangeTeam();
  EXPECT_EQ(manager->CurrentTeam, TEAM::FRIEND);
  EXPECT_EQ(listPanel->anchoredPosition().x, 960.f);
  // Compares the whole vector: only x changes sign between the teams, while y and z stay at 0.5.
  EXPECT_EQ(moveImage->skeletonAnimation->transform()->localScale(), (Vector3{0.5f, 0.5f, 0.5f}));
  EXPECT_TRUE(manager->CanPlace(kFriendA, SHAPE::NORMAL, manager->CurrentTeam));
  EXPECT_FALSE(manager->CanPlace(kEnemyA, SHAPE::NORMAL, manager->CurrentTeam));
  // A second change must undo the first completely: team, panel position and the direction the
  // ghost faces.
  manager->ChangeTeam();
  EXPECT_EQ(manager->CurrentTeam, TEAM::ENEMY);
  EXPECT_EQ(listPanel->anchoredPosition().x, 0.f);
  EXPECT_EQ(moveImage->skeletonAnimation->transform()->localScale().x, -0.5f);
}

TEST_F(RoomEditorTest, PalettesFillWholeRowsOfFourAndOnlyEverAddSlots) {
  Start();
  // Within this test units is the first palette, hiding the fixture's transform of the same name.
  RoomEditNormalCardList* units = panel->UIList[0].get();
  struct Case {
    int count;
    std::size_t slots;
  };
  // Slots are only added: after 13 units, 5 still find 16.
  for (const Case& c : {Case{5, 12}, Case{13, 16}, Case{5, 16}, Case{0, 16}}) {
    root->FigureLibConfig.dic.clear();
    for (int id = 0; id < c.count; ++id) root->FigureLibConfig.dic[id] = Unit(id, RANK::NORMAL);
    units->Init(panel);
    EXPECT_EQ(units->BackList.size(), c.slots) << c.count;
    ASSERT_EQ(units->ItemList.size(), static_cast<std::size_t>(c.count));
    world.Step();
    for (std::size_t k = 0; k < units->ItemList.size(); ++k) {
      // Cards fill the slots from the front in order of id, so card k sits in slot k and any spare
      // slots are at the end.
      EXPECT_EQ(units->ItemList[k]->transform()->parent(), units->BackList[k]->transform());
      EXPECT_EQ(units->ItemList[k]->FigureConfig.ID, static_cast<int>(k));
      EXPECT_FLOAT_EQ(units->ItemList[k]->transform()->localScale().x, 0.4f);
    }
  }
  // An unknown library shows nothing and says so.
  engine::Log::Capture log;
  units->UseFigureConfigs = "NoSuchLib";
  units->Init(panel);
  EXPECT_TRUE(units->ItemList.empty());
  EXPECT_TRUE(log.Contains("未知的单位库"));
}

TEST_F(RoomEditorTest, ChangeUIShowsOnePaletteDeselectsAndIgnoresIndicesOutside) {
  Start();
  CardOf(0, 1)->Select();
  engine::Log::Capture log;
  // The two values sit just outside the valid indices 0 and 1. Neither may deselect the card or
  // hide the palette.
  for (int bad : {-1, 2}) panel->ChangeUI(bad);
  EXPECT_TRUE(log.Contains("没有第 2 个卡牌列表"));
  EXPECT_NE(panel->CurrentCard(), nullptr);
  EXPECT_TRUE(panel->UIList[0]->gameObject()->activeSelf());
  panel->ChangeUI(1);
  EXPECT_EQ(panel->CurrentCard(), nullptr);
  EXPECT_FALSE(panel->SelectCardBack->activeSelf());
  EXPECT_FALSE(panel->UIList[0]->gameObject()->activeSelf());
  EXPECT_TRUE(panel->UIList[1]->gameObject()->activeSelf());
}

TEST_F(RoomEditorTest, SaveThenLoadRestoresTheEnemiesAndSkipsEntriesThatCannotStand) {
  Start();
  manager->CreateFigure(TEAM::ENEMY, kEnemyA, *root->GetFigureConfig(6));
  manager->CreateFigure(TEAM::ENEMY, kBig, *root->GetFigureConfig(2001));
  manager->CreateFigure(TEAM::FRIEND, kFriendA, *root->GetFigureConfig(1));
  // A leftover entry that no unit on the board matches. Saving must replace the whole record, so
  // the size below is 2 and not 3.
  record.dic.insert_or_assign(Vector3{9.f, 9.f, 9.f}, 3);
  panel->SaveLineup();
  // The record holds the enemies only, by exact position.
  ASSERT_EQ(record.dic.size(), 2u);
  EXPECT_EQ(record.dic.at(kEnemyA), 6);
  EXPECT_EQ(record.dic.at(kBig), 2001);

  panel->ClearLineup();
  EXPECT_TRUE(manager->EnemyList.empty());
  // Clearing and loading a lineup touch the enemies only. The friend keeps its tile, which is the
  // last 1 in the occupied sum below.
  EXPECT_EQ(manager->FriendList.size(), 1u);
  panel->LoadLineup();
  EXPECT_EQ(Ids(manager->EnemyList), (std::vector<int>{6, 2001}));
  EXPECT_EQ(manager->EnemyList[0]->transform()->position(), kEnemyA);
  EXPECT_EQ(OccupiedCount(), 1 + 4 + 1);

  // Loading again replaces the enemies. Entries that cannot stand are skipped with a line each.
  record.dic.insert_or_assign(Vector3{9.f, 0.f, 0.f}, 6);   // off the map
  record.dic.insert_or_assign(kFriendA, 6);                 // the other side (and taken)
  record.dic.insert_or_assign(kEnemyB, 404);                // no configuration
  record.dic.insert_or_assign(Vector3{1.6f, 0.f, 0.9f}, 6);  // the first entry's tile
  engine::Log::Capture log;
  panel->LoadLineup();
  EXPECT_EQ(Ids(manager->EnemyList), (std::vector<int>{6, 2001}));
  EXPECT_TRUE(log.Contains("不在地块上"));
  // Only the entry at kFriendA is on the wrong side, so this line comes from it even though its
  // tile is taken as well.
  EXPECT_TRUE(log.Contains("不是本方的地块"));
  EXPECT_TRUE(log.Contains("404 没有配置"));
  EXPECT_TRUE(log.Contains("地块已被占用"));
}

TEST_F(RoomEditorTest, WithoutALineupRecordSaveAndLoadChangeNothing) {
  Start();
  panel->UseLineupRecord(nullptr);
  manager->CreateFigure(TEAM::ENEMY, kEnemyA, *root->GetFigureConfig(6));
  // Four references that lead to no record: an empty one, an unknown map, an index past the end
  // and a negative index. Loading through them must not clear the board first, so the enemy has to
  // survive each round.
  for (LineupConfigRef at : {LineupConfigRef{}, LineupConfigRef{"NoSuchRoom", 0, 0, 0},
                             LineupConfigRef{"Chapter1_Map", 99, 0, 0}, LineupConfigRef{"Chapter1_Map", 0, 0, -1}}) {
    panel->CurrentLineupConfig = at;
    EXPECT_EQ(panel->LineupRecord(), nullptr) << at.RoomConfig;
    panel->SaveLineup();
    panel->LoadLineup();
    EXPECT_EQ(Ids(manager->EnemyList), std::vector<int>{6}) << at.RoomConfig;
  }
  // The scene's record: Chapter 1's custom battle, edited in memory where later battles read it.
  panel->CurrentLineupConfig = {"Chapter1_Map", 0, 0, 0};
  SingleRoomLibConfig* chapter = panel->LineupRecord();
  ASSERT_NE(chapter, nullptr);
  // The pointer leads into the loaded chapter configuration that other code reads too, so its
  // content is copied here and put back at the end.
  const SingleRoomLibConfig kept = *chapter;
  panel->SaveLineup();
  // Loading the configuration by name finds the saved enemy, which shows that the panel edited the
  // shared data and not a copy.
  EXPECT_EQ(LoadRoomConfig("Chapter1_Map")->LevelRoomData[0].RoomDataArray[0].RoomConfigList[0].dic.size(), 1u);
  *chapter = kept;
}

TEST_F(RoomEditorTest, BattleTestHandsBothTeamsToTheRootAndTheEditorRebuildsThem) {
  Start();
  manager->CreateFigure(TEAM::ENEMY, kEnemyA, *root->GetFigureConfig(6));
  manager->CreateFigure(TEAM::ENEMY, kBig, *root->GetFigureConfig(2001));
  manager->CreateFigure(TEAM::FRIEND, kFriendA, *root->GetFigureConfig(1));
  // Set on purpose, so that the check below shows BattleTest turning it off.
  sl->IsLoad = true;
  panel->BattleTest();
  EXPECT_TRUE(root->IsTestMode);
  EXPECT_FALSE(sl->IsLoad);
  ASSERT_EQ(root->TestEnemyTeam.size(), 2u);
  EXPECT_EQ(root->TestEnemyTeam.at(kEnemyA), 6);
  EXPECT_EQ(root->TestEnemyTeam.at(kBig), 2001);
  ASSERT_EQ(root->TestFriendTeam.size(), 1u);
  EXPECT_EQ(root->TestFriendTeam.at(kFriendA), 1);
  // BattleTest only asks for the scene; the switch is carried out in the next step.
  world.Step();
  EXPECT_EQ(loaded, "Battle_Test");

}

TEST_F(RoomEditorTest, BackFromATestBattleTheEditorRebuildsBothTeamsSkippingWhatCannotStand) {
  // Filled before Start, because the editor rebuilds the teams during its first step.
  root->TestEnemyTeam.insert_or_assign(kEnemyA, 6);
  root->TestEnemyTeam.insert_or_assign(kBig, 2001);
  root->TestEnemyTeam.insert_or_assign(Vector3{9.f, 0.f, 0.f}, 6);
  root->TestEnemyTeam.insert_or_assign(kEnemyB, 404);
  root->TestEnemyTeam.insert_or_assign(kFriendA, 6);
  root->TestFriendTeam.insert_or_assign(kFriendA, 1);
  root->TestFriendTeam.insert_or_assign(Vector3{-1.6f, 0.f, 0.9f}, 2);  // the first friend's tile
  engine::Log::Capture log;
  Start();
  EXPECT_EQ(Ids(manager->EnemyList), (std::vector<int>{6, 2001}));
  EXPECT_EQ(Ids(manager->FriendList), std::vector<int>{1});
  EXPECT_EQ(manager->EnemyList[1]->transform()->position(), kBig);
  // One tile for unit 6, four for the big one and one for the friend: the skipped entries must
  // leave no tile marked.
  EXPECT_EQ(OccupiedCount(), 1 + 4 + 1);
  EXPECT_TRUE(log.Contains("不在地块上"));
  EXPECT_TRUE(log.Contains("404 没有配置"));
  EXPECT_TRUE(log.Contains("不是本方的地块"));
  EXPECT_TRUE(log.Contains("地块已被占用"));
}

// A test scene's own teams, as Battle_Test, Battle_Buffs and Battle_Links carry them.
TestBattleTeams* TestScene(int enemyId) {
  // The team is filled in the setup callback because the handover to the root happens during
  // AddComponent: the tests read the root right after this call, with no step between.
  return engine::NewObject("TestTeams")->AddComponent<TestBattleTeams>([enemyId](TestBattleTeams& t) {
    t.EnemyTeam.insert_or_assign(kEnemyB, enemyId);
  });
}

TEST_F(RoomEditorTest, TheRebuiltTeamsLeaveTheRootSoOtherTestScenesFightTheirOwn) {
  root->TestEnemyTeam.insert_or_assign(kEnemyA, 6);
  root->TestFriendTeam.insert_or_assign(kFriendA, 1);
  root->TestTeamsFromEditor = true;
  Start();
  EXPECT_EQ(Ids(manager->EnemyList), std::vector<int>{6});
  EXPECT_TRUE(root->TestEnemyTeam.empty());
  EXPECT_TRUE(root->TestFriendTeam.empty());
  // Rebuilding uses the teams up and drops the flag with them. With the flag off, a test scene
  // puts in its own team, here unit 7 at kEnemyB.
  EXPECT_FALSE(root->TestTeamsFromEditor);
  TestScene(7);
  ASSERT_EQ(root->TestEnemyTeam.size(), 1u);
  EXPECT_EQ(root->TestEnemyTeam.at(kEnemyB), 7);

  // Testing again from the rebuilt board sends its teams afresh.
  panel->BattleTest();
  TestScene(7);
  ASSERT_EQ(root->TestEnemyTeam.size(), 1u);
  EXPECT_EQ(root->TestEnemyTeam.at(kEnemyA), 6);
  EXPECT_EQ(root->TestFriendTeam.size(), 1u);
}

TEST_F(RoomEditorTest, AClearedBoardTestsEmptyInsteadOfTheSceneOwnTeams) {
  Start();
  panel->BattleTest();
  // The flag tells an empty board sent by the editor from no board at all. Empty teams alone could
  // not, and the scene would then fill in its own.
  EXPECT_TRUE(root->TestTeamsFromEditor);
  TestScene(7);
  EXPECT_TRUE(root->TestEnemyTeam.empty());
  EXPECT_TRUE(root->TestFriendTeam.empty());
  EXPECT_TRUE(root->IsTestMode);
}

TEST_F(RoomEditorTest, TheSkillAimAidLogsItsMaskAndWhatThePointerMeets) {
  CreateRoomEditorCamera();
  Start();
  manager->CreateFigure(TEAM::ENEMY, kEnemyA, *root->GetFigureConfig(6));
  auto* aid = engine::NewObject("SkillSelect")->AddComponent<SkillSelectContrl>();
  const Vector3 screen = engine::Camera::main()->WorldToScreenPoint(kEnemyA + Vector3{0.f, 0.6f, 0.f});
  engine::Input::SetPointer({screen.x, screen.y});
  engine::Log::Capture log;
  world.Step();
  world.Step();
  // The test sets no mask on the aid, so this checks the one it works out for itself.
  EXPECT_EQ(aid->RayMask.value, engine::LayerMask::GetMask("Figure"));
  // The number is read back from the component, so the check holds whichever bit the layer has.
  EXPECT_TRUE(log.Contains("RayMask " + std::to_string(aid->RayMask.value)));
  EXPECT_TRUE(log.Contains("RoomEditFigure"));
}

}  // namespace
