/*
 * Checks the battlefield: how tiles are sorted by side, how markers, snapping, the attack range
 * and the indicator box behave, and how unit events and the developer key reach units. FieldTest
 * builds a small field by hand and leaves Init to each test, so a test can change the scene first;
 * the BattleFixture tests start a whole scene instead. The world steps matter to the order,
 * because destroyed objects and new components are looked at after a step.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "../tilemap/support/LogCapture.h"
#include "battle/BattlefieldFloor.h"
#include "battle/TileMarkerLook.h"
#include "engine/render/Mesh.h"
#include "tilemap/MapView.h"
#include "engine/input/Input.h"
#include "support/BattleFixture.h"
#include "support/HexField.h"
#include "tilemap/Hex.h"

using engine::Vector3;
using engine::Vector3Int;
using tilemap::Hex;

namespace {

// Radius 2, the middle column tagged for both sides.
std::shared_ptr<tilemap::MapSettings> SmallField() { return HexField(2.f, true); }

// Holds raw pointers to scene objects that SetUp makes anew for each test. A test that destroys
// one must replace the pointer before using it again, as MarkersTakeTheGridOfTheFieldThatLives
// does with `field`.
class FieldTest : public BattleFixture {
 protected:
  void SetUp() override {
    BattleFixture::SetUp();
    engine::NewObject("MapView")->AddComponent<tilemap::MapView>();
    warcryRoot = engine::NewObject("WarcryInfoRoot")->transform();
    rangeRoot = engine::NewObject("AttackRangeInfoRoot")->transform();
    engine::GameObject* box = engine::NewObject("IndicatorBox");
    indicator = box->AddComponent<IndicatorBox>();
    indicator->Normal = engine::NewObject("Normal", box->transform());
    indicator->Big = engine::NewObject("Big", box->transform());
    indicator->Hide();
    // The lambda fills in the settings and prefab names as the component is added; Init later
    // builds the map from them.
    field = engine::NewObject("Field")->AddComponent<ManagerBase>([&](ManagerBase& m) {
      m.MapSettings = SmallField();
      m.WarcryInfoRoot = warcryRoot;
      m.WarcryInfoPrefab = "markers/WarcryInfo";
      m.AttackRangeInfoRoot = rangeRoot;
      m.AttackRangeInfoPrefab = "markers/AttackRangeInfo";
      m.IndicatorBox = indicator;
    });
  }
  // Replaces pointer picking: the plane is ignored and the same ground point is returned until the
  // next PointAt.
  void PointAt(Vector3 ground) {
    field->GroundPosition = [ground](const tilemap::GridPlane&) { return std::optional<Vector3>(ground); };
  }
  std::vector<tilemap::TileEntity*> ShownRange() const {
    std::vector<tilemap::TileEntity*> out;
    for (const auto& [pos, tile] : field->Map()->Tiles)
      if (tile->AttackRangeInfoObj->activeSelf()) out.push_back(tile);
    return out;
  }

  engine::Transform* warcryRoot = nullptr;
  engine::Transform* rangeRoot = nullptr;
  IndicatorBox* indicator = nullptr;
  ManagerBase* field = nullptr;
};

}  // namespace

TEST_F(FieldTest, InitSortsTilesBySideAndGivesEachTileTwoHiddenMarkers) {
  field->Init();
  ASSERT_NE(field->Map(), nullptr);
  // A radius of 2 gives columns of 3, 4, 5, 4 and 3 tiles. Each side has two outer columns, 3 + 4
  // = 7, and the shared middle one adds 5.
  EXPECT_EQ(field->FriendTileList.size(), 7u + 5u);
  EXPECT_EQ(field->EnemyTileList.size(), 7u + 5u);
  tilemap::TileEntity* middle = field->Map()->Tile(Vector3Int{0, 1, -1});
  EXPECT_NE(std::find(field->FriendTileList.begin(), field->FriendTileList.end(), middle), field->FriendTileList.end());
  EXPECT_NE(std::find(field->EnemyTileList.begin(), field->EnemyTileList.end(), middle), field->EnemyTileList.end());
  // Markers are made per tile, not per list entry: 7 + 5 + 7 = 19, although the two lists hold 24
  // entries together.
  EXPECT_EQ(warcryRoot->childCount(), 19);
  EXPECT_EQ(rangeRoot->childCount(), 19);
  for (const auto& [pos, tile] : field->Map()->Tiles) {
    engine::GameObject* w = tile->warcryInfoObj.get();
    engine::GameObject* a = tile->AttackRangeInfoObj.get();
    ASSERT_TRUE(w && a);
    EXPECT_FALSE(w->activeSelf());
    EXPECT_FALSE(a->activeSelf());
    EXPECT_EQ(w->transform()->position(), tile->WorldPos);
    EXPECT_EQ(a->transform()->position(), tile->WorldPos);
  }
}

TEST_F(FieldTest, WithoutAViewTheFieldHasNoTiles) {
  engine::Destroy(engine::FindObjectOfType<tilemap::MapView>()->gameObject());
  // The step lets the destruction take effect before Init looks for the view.
  world.Step();
  LogCapture log;
  field->Init();
  EXPECT_EQ(log.Texts(), std::vector<std::string>{"[Global] Can't find MapView. Random errors can occur"});
  EXPECT_EQ(field->Map(), nullptr);
  EXPECT_TRUE(field->FriendTileList.empty());
  EXPECT_EQ(warcryRoot->childCount(), 0);
  // Even with the pointer on the ground there is no tile to find, so the snap hands back the
  // position it was given.
  PointAt({0, 0, 0});
  EXPECT_EQ(field->GetTileForMousePos(), nullptr);
  EXPECT_EQ(field->GetFigureSetPos({4, 0, 4}, SHAPE::NORMAL), (Vector3{4, 0, 4}));
}

// A marker takes its grid from the battlefield there is when it first shows: none once the field is
// gone, the new one's after it was replaced.
TEST_F(FieldTest, MarkersTakeTheGridOfTheFieldThatLives) {
  field->Init();
  world.Step();
  // Returns the renderer present after the step, or null when the look had no grid to draw from.
  auto marker = [&](const char* name) {
    engine::GameObject* go = engine::NewObject(name);
    go->AddComponent<TileMarkerLook>();
    world.Step();
    return go->GetComponent<engine::MeshRenderer>();
  };
  const engine::MeshRenderer* first = marker("first");
  ASSERT_NE(first, nullptr);
  // A copy, so the later comparison does not depend on the first marker's mesh still being there.
  const std::vector<engine::Vector3> flat = first->mesh->vertices;

  engine::Destroy(field->gameObject());
  world.Step();
  EXPECT_EQ(marker("no field"), nullptr);

  field = engine::NewObject("Field2")->AddComponent<ManagerBase>([&](ManagerBase& m) {
    m.MapSettings = SmallField();
    m.MapSettings->Type = tilemap::GridType::HexPointy;
  });
  field->Init();
  world.Step();
  const engine::MeshRenderer* pointy = marker("pointy");
  ASSERT_NE(pointy, nullptr);
  EXPECT_NE(pointy->mesh->vertices, flat);
}

// Markers made alike may share a patch: each still gets its own scale and height, and the grid as
// it is when it shows, changed in place or not.
TEST_F(FieldTest, AMarkerPatchFollowsItsLookAndTheGridAsItIsNow) {
  field->Init();
  world.Step();
  auto marker = [&](float scale, float height) {
    engine::GameObject* go = engine::NewObject("marker");
    go->AddComponent<TileMarkerLook>([scale, height](TileMarkerLook& look) {
      look.Scale = scale;
      look.Height = height;
    });
    world.Step();
    const engine::MeshRenderer* r = go->GetComponent<engine::MeshRenderer>();
    return r && r->mesh ? r->mesh->vertices : std::vector<Vector3>{};
  };
  // Works out the expected vertices from the live settings. Height is added after scaling: a
  // vertex at y 0 with scale 0.8 and height 0.02 ends at 0.02, not 0.016.
  auto patch = [&](float scale, float height) {
    std::vector<Vector3> out;
    const std::optional<tilemap::TileMesh> tile = field->Map()->Settings->TileCreate(true, "patch", false, 0.f, "");
    if (tile)
      for (const Vector3& v : tile->Vertices) out.push_back({v.x * scale, v.y * scale + height, v.z * scale});
    return out;
  };
  // The first two looks come back at the end, so a shared patch that a different look had altered
  // would be caught.
  const float looks[][2] = {{0.8f, 0.02f}, {0.5f, 0.02f}, {0.8f, 0.1f}, {0.8f, 0.02f}, {0.5f, 0.02f}};
  for (const auto& look : looks) EXPECT_EQ(marker(look[0], look[1]), patch(look[0], look[1])) << look[0] << " " << look[1];
  const std::vector<Vector3> flat = patch(0.8f, 0.02f);
  // Without this, empty lists on both sides would compare equal and the loop above would prove
  // nothing.
  ASSERT_FALSE(flat.empty());

  // The type changes in place with no second Init, so the last marker matches only if the grid is
  // read afresh for it.
  field->MapSettings->Type = tilemap::GridType::HexPointy;
  EXPECT_NE(patch(0.8f, 0.02f), flat);
  EXPECT_EQ(marker(0.8f, 0.02f), patch(0.8f, 0.02f));
}

TEST_F(FieldTest, SnapPositionsForEachShape) {
  field->Init();
  EXPECT_EQ(field->GetTileForMousePos(), nullptr);  // no pointer picking
  EXPECT_EQ(field->GetFigureSetPos({7, 0, 7}, SHAPE::BIG), (Vector3{7, 0, 7}));

  tilemap::TileEntity* tile = field->Map()->Tile(Vector3Int{1, 0, -1});
  const Vector3 p = tile->WorldPos;
  PointAt(p + Vector3{0.1f, 0, 0.1f});
  EXPECT_EQ(field->GetTileForMousePos(), tile);
  EXPECT_EQ(field->GetFigureSetPos({100, 0, 100}, SHAPE::NORMAL), p);
  struct Case {
    Vector3 from;
    Vector3 expected;
  };
  // A big unit takes the candidate nearest to where it stands, out of 0.875 either way in z and
  // 1.5 either way in x. From 2 along z the gap is 1.125, against 2.5 to the x candidates. The
  // third case starts 5 higher and still lands at the tile's height.
  for (const Case& c : std::vector<Case>{
           {p + Vector3{0, 0, 2}, p + Vector3{0, 0, 0.875f}},
           {p + Vector3{3, 0, 0}, p + Vector3{1.5f, 0, 0}},
           {p + Vector3{0, 5, -2}, p + Vector3{0, 0, -0.875f}},
           {p + Vector3{-3, 0, 0.1f}, p + Vector3{-1.5f, 0, 0}},
       })
    EXPECT_EQ(field->GetFigureSetPos(c.from, SHAPE::BIG), c.expected);

  // Exactly as near to the two z candidates (and to the two x ones): the first in order wins.
  PointAt({0, 0, 0});
  EXPECT_EQ(field->GetFigureSetPos({0, 0, 0}, SHAPE::BIG), (Vector3{0, 0, 0.875f}));
  EXPECT_EQ(field->GetFigureSetPos({0, 0, 3}, SHAPE::BIG), (Vector3{0, 0, 0.875f}));
  // From 0.8 in x, the nearer x candidate is 0.7 away and the z ones about 1.19, so x wins.
  EXPECT_EQ(field->GetFigureSetPos({0.8f, 0, 0}, SHAPE::BIG), (Vector3{1.5f, 0, 0}));

  PointAt({40, 0, 40});
  EXPECT_EQ(field->GetTileForMousePos(), nullptr);
}

TEST_F(FieldTest, AttackRangeOfABigUnitIsTheUnionAroundItsTiles) {
  field->Init();
  FakeFigure* unit = engine::NewObject("Unit")->AddComponent<FakeFigure>();
  unit->range = 1;
  // Null entries are mixed in to show that they are skipped.
  unit->tiles = {field->Map()->Tile(Vector3Int{-2, 1, 1}), nullptr, field->Map()->Tile(Vector3Int{-1, 1, 0}), nullptr};
  field->ShowAttackRange(unit);
  auto shown = ShownRange();
  std::vector<Vector3Int> expected;
  // The expected set leaves out positions off the field and adds shared ones once. With equal
  // sizes and each expected marker active, the shown set must be the same one.
  for (Vector3Int c : {Vector3Int{-2, 1, 1}, Vector3Int{-1, 1, 0}})
    for (Vector3Int p : Hex::Area(c, 1.f))
      if (field->Map()->Tile(p) && std::find(expected.begin(), expected.end(), p) == expected.end()) expected.push_back(p);
  EXPECT_EQ(shown.size(), expected.size());
  for (Vector3Int p : expected) EXPECT_TRUE(field->Map()->Tile(p)->AttackRangeInfoObj->activeSelf());

  unit->tiles = {nullptr, nullptr};
  field->ShowAttackRange(unit);
  EXPECT_TRUE(ShownRange().empty());
  field->ShowAttackRange(nullptr);
  EXPECT_TRUE(ShownRange().empty());
}

TEST_F(FieldTest, IndicatorShowsOneBoxAtATimeAndHideModeHidesIt) {
  field->Init();
  field->ShowIndicatorBox({1, 0, 2}, SHAPE::BIG);
  EXPECT_TRUE(indicator->Big->activeSelf());
  EXPECT_FALSE(indicator->Normal->activeSelf());
  EXPECT_EQ(indicator->transform()->position(), (Vector3{1, 0, 2}));
  field->ShowIndicatorBox({0, 0, 0}, SHAPE::NORMAL);
  EXPECT_FALSE(indicator->Big->activeSelf());
  EXPECT_TRUE(indicator->Normal->activeSelf());

  field->AreaShowType(AREA_SHOW_TYPE::HIDE);
  EXPECT_FALSE(indicator->Normal->activeSelf());
  EXPECT_FALSE(indicator->Big->activeSelf());
  field->AreaShowType(AREA_SHOW_TYPE::NORMAL);
  EXPECT_FALSE(indicator->Normal->activeSelf());  // shows again only when placed
  EXPECT_EQ(field->AreaShowType(), AREA_SHOW_TYPE::NORMAL);
}

TEST_F(BattleFixture, BattleSceneBuildsTheStandardField) {
  root->IsTestMode = true;
  StartScene("scenes/Battle_Test");
  ASSERT_NE(manager->Map(), nullptr);
  EXPECT_FALSE(manager->FriendTileList.empty());
  EXPECT_FALSE(manager->EnemyTileList.empty());
  // A tile has one Team value, so the two loops together also show that no tile is on both lists
  // here, unlike in the small field.
  for (tilemap::TileEntity* t : manager->FriendTileList) EXPECT_EQ(t->Team, TEAM::FRIEND);
  for (tilemap::TileEntity* t : manager->EnemyTileList) EXPECT_EQ(t->Team, TEAM::ENEMY);
  EXPECT_NE(manager->Map()->Tile(manager->CenterPos), nullptr);
  // The floor draws every tile once the map exists.
  auto* floor = sceneRoot->transform()->Find("BattlefieldFloor")->gameObject()->GetComponent<BattlefieldFloor>();
  ASSERT_NE(floor, nullptr);
  EXPECT_EQ(floor->TileCount(), static_cast<int>(manager->Map()->Tiles.Count()));
  EXPECT_TRUE(manager->MapView->Grid);  // the grid lines over the floor
}

TEST_F(BattleFixture, UnitEventsNeedSubscribersAndUnits) {
  root->IsTestMode = true;
  StartScene();
  FakeFigure* enemy = engine::NewObject("Enemy")->AddComponent<FakeFigure>();
  int died = 0, spells = 0;
  manager->figureDie(enemy);
  manager->friendlyReleaseSpell(enemy);  // nobody listens: nothing happens
  manager->onFigureDie.Subscribe([&](IFigure* f) { died += f == enemy; });
  manager->onfigureReleaseSpell.Subscribe([&](IFigure* f) { spells += f == enemy; });
  manager->figureDie(enemy);
  EXPECT_EQ(died, 0);  // both lists empty
  manager->EnemyList.push_back(enemy);
  manager->figureDie(enemy);
  manager->friendlyReleaseSpell(enemy);
  EXPECT_EQ(died, 1);
  EXPECT_EQ(spells, 1);
}

TEST_F(BattleFixture, DeveloperKeyStrikesEveryEnemyOnRelease) {
  root->IsTestMode = true;
  StartScene();
  FakeFigure* a = engine::NewObject("A")->AddComponent<FakeFigure>();
  FakeFigure* b = engine::NewObject("B")->AddComponent<FakeFigure>();
  FakeFigure* friendUnit = engine::NewObject("F")->AddComponent<FakeFigure>();
  manager->EnemyList = {a, b};
  manager->FriendList = {friendUnit};
  // `b` stays on EnemyList after its object is destroyed, so the strike has to get past a dead
  // entry; `b` is not read again after this.
  engine::Destroy(b->gameObject());
  engine::Input::Reset();
  engine::Input::SetKey(engine::KeyCode::A, true);
  world.Step();
  EXPECT_TRUE(a->hits.empty());  // pressing does nothing
  // Starts a new input frame, so the key going up below counts as a release after the press in the
  // frame before.
  engine::Input::BeginFrame();
  engine::Input::SetKey(engine::KeyCode::A, false);
  engine::Log::Capture log;
  world.Step();
  // Input state is global, so it is cleared for the tests that follow.
  engine::Input::Reset();
  EXPECT_TRUE(log.Contains("死吧！"));
  EXPECT_EQ(a->hits, std::vector<float>{10000.f});
  EXPECT_TRUE(friendUnit->hits.empty());
}

TEST_F(BattleFixture, MarkersGetTheirLookWhenFirstShown) {
  root->IsTestMode = true;
  StartScene("scenes/Battle_Test");
  tilemap::TileEntity* tile = manager->FriendTileList.front();
  ASSERT_TRUE(tile->AttackRangeInfoObj);
  // The marker object is there from the start but without a renderer; the one looked up below
  // appears after the marker has been shown and the world stepped.
  EXPECT_EQ(tile->AttackRangeInfoObj->GetComponent<engine::MeshRenderer>(), nullptr);
  FakeFigure* unit = engine::NewObject("Unit")->AddComponent<FakeFigure>();
  unit->range = 0;
  unit->tiles = {tile};
  manager->ShowAttackRange(unit);
  world.Step();
  auto* look = tile->AttackRangeInfoObj->GetComponent<engine::MeshRenderer>();
  ASSERT_NE(look, nullptr);
  EXPECT_FALSE(look->mesh->vertices.empty());
  EXPECT_EQ(tile->warcryInfoObj->GetComponent<engine::MeshRenderer>(), nullptr);  // never shown
}
