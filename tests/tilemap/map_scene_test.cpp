/*
 * Runs a loaded battlefield inside a live engine world and checks the scene side of the map: tile
 * occupancy and its marker, the drawn grid, and objects made from templates. The fixture registers
 * the package, loads the settings, adds a view to a new object and builds the map from both, and
 * the spawner tests make worlds of their own. Destruction is deferred throughout: a destroyed
 * object stays readable until the next `world.Step()`, so the place of each step among the checks
 * is part of what is tested.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "engine/core/Core.h"
#include "engine/data/Assets.h"
#include "engine/data/Log.h"
#include "engine/data/Template.h"
#include "support/LogCapture.h"
#include "tilemap/MapSettingsLoader.h"
#include "tilemap/MapView.h"
#include "tilemap/Spawner.h"
#include "tilemap/TileMarkers.h"
#include "tilemap/TileMeshView.h"
#include "tilemap/TileText.h"
#include "tilemap/TilemapRegistration.h"

using engine::GameObject;
using engine::Quaternion;
using engine::Vector3;
using engine::Vector3Int;
using namespace tilemap;

namespace {

struct FakeUnit : ITileOccupant {
  bool IsDead() const override { return false; }
  TEAM GetTeam() const override { return TEAM::FRIEND; }
};

// An occupant that is an engine object, as units are.
class ComponentUnit : public engine::Component, public ITileOccupant {
 public:
  bool IsDead() const override { return false; }
  TEAM GetTeam() const override { return TEAM::ENEMY; }
};

// The battlefield in a scene, with its map view.
class MapSceneTest : public testing::Test {
 protected:
  void SetUp() override {
    // Runs again for each test of this fixture within one process, so repeated registration has to
    // be harmless.
    RegisterTilemap();
    settings = LoadMapSettings("maps/Battlefield.json");
    // A fatal failure in `SetUp` makes gtest skip the test body, so no test goes on with null
    // settings.
    ASSERT_NE(settings, nullptr);
    view = engine::NewObject("MapView")->AddComponent<MapView>();
    map = std::make_unique<MapEntity>(settings, view);
  }

  // Declared first, so it is there before `SetUp` creates objects and is destroyed last, after the
  // map whose tiles refer to objects in it.
  engine::World world;
  std::shared_ptr<MapSettings> settings;
  MapView* view = nullptr;
  std::unique_ptr<MapEntity> map;
};

}  // namespace

TEST_F(MapSceneTest, OccupancyMarkerFollowsTheTileOnlyWhenAskedTo) {
  TileEntity* tile = map->Tile(Vector3Int{-5, 1, 4});
  ASSERT_NE(tile, nullptr);
  GameObject* marker = tile->occupiedShowObj.get();
  ASSERT_NE(marker, nullptr);
  EXPECT_FALSE(marker->activeSelf());
  EXPECT_EQ(marker->transform()->position(), tile->WorldPos + Vector3(0.f, -0.5f, 0.f));

  FakeUnit unit;
  tile->CurrentFigure(&unit);
  EXPECT_TRUE(tile->occupied);
  EXPECT_FALSE(marker->activeSelf()) << "the game never asks for the marker";

  tile->showOccupiedShowObj = true;
  // The tile is already occupied here. The call repeats the same value, and the marker must still
  // catch up with the flag set just before.
  tile->ChangeOccupied(true);
  EXPECT_TRUE(marker->activeSelf());
  tile->CurrentFigure(nullptr);
  EXPECT_FALSE(tile->occupied);
  EXPECT_FALSE(marker->activeSelf());

  // A marker gone with its scene object is skipped.
  engine::Destroy(marker);
  // The marker handle reads null only once the step has carried out the destruction. The next call
  // then has to update `occupied` without a marker to switch.
  world.Step();
  EXPECT_EQ(tile->occupiedShowObj.get(), nullptr);
  tile->ChangeOccupied(true);
  EXPECT_TRUE(tile->occupied);
}

// A tile never hands out an occupant whose object is gone, even one that never freed it.
TEST_F(MapSceneTest, AnOccupantReadsAsNoneOnceItsObjectIsDestroyed) {
  TileEntity* a = map->Tile(Vector3Int{1, -2, 1});
  TileEntity* b = map->Tile(Vector3Int{-5, 1, 4});
  ASSERT_TRUE(a && b);
  GameObject* go = engine::NewObject("Unit");
  ComponentUnit* unit = go->AddComponent<ComponentUnit>();
  // Not a component, so no destruction is ever reported for it. The tile keeps the bare pointer,
  // and the object must outlive the reads below.
  FakeUnit plain;
  a->CurrentFigure(unit);
  b->CurrentFigure(&plain);
  engine::Destroy(go);
  EXPECT_EQ(a->CurrentFigure(), unit) << "readable until the end of the frame";
  world.Step();
  EXPECT_EQ(a->CurrentFigure(), nullptr);
  EXPECT_FALSE(a->currentFigure);
  // `TEAM::ALL` rules out the team filter as the reason for an empty result: the query itself must
  // drop the dead occupant.
  EXPECT_TRUE(map->GetTilesFigures(a->Position(), 0.f, TEAM::ALL).empty());
  EXPECT_EQ(b->CurrentFigure(), &plain) << "an occupant that is no engine object is held as given";
}

TEST_F(MapSceneTest, BattlefieldMarkersShowAndHideThroughTheTile) {
  TileEntity* tile = map->Tile(Vector3Int{1, -2, 1});
  ASSERT_NE(tile, nullptr);
  tile->warcryInfoObj = engine::NewObject("Warcry");
  SetMarkerShown(tile->warcryInfoObj, false);
  EXPECT_FALSE(tile->warcryInfoObj->activeSelf());
  SetMarkerShown(tile->warcryInfoObj, true);
  EXPECT_TRUE(tile->warcryInfoObj->activeSelf());
  SetMarkerShown(tile->AttackRangeInfoObj, true);  // none set: nothing happens
}

TEST_F(MapSceneTest, GridHasOneMeshCopyPerTileAndToggles) {
  // `Grid` is filled by `Init`, so it has to run before anything reads the grid object.
  view->Init(*map);
  GameObject* grid = view->Grid.get();
  ASSERT_NE(grid, nullptr);
  EXPECT_EQ(grid->transform()->parent(), view->transform());
  const auto& cells = grid->transform()->children();
  ASSERT_EQ(cells.size(), map->Tiles.Count() + 1);
  // The template first, switched off; then the tiles in the map's order.
  GameObject* cell = cells[0]->gameObject();
  EXPECT_EQ(cell->name(), "Tile");
  EXPECT_FALSE(cell->activeSelf());
  // Index 0 is the template. From there the copies are matched to tiles by position alone, so this
  // loop relies on `Init` having walked `Tiles` in the same order.
  std::size_t i = 1;
  for (const auto& [pos, tile] : map->Tiles) {
    GameObject* copy = cells[i++]->gameObject();
    EXPECT_EQ(copy->name(), TileName(pos));
    EXPECT_TRUE(copy->activeSelf());
    EXPECT_EQ(copy->transform()->position(), tile->WorldPos);
    auto* mesh = copy->GetComponent<TileMeshView>();
    ASSERT_NE(mesh, nullptr);
    ASSERT_NE(mesh->Mesh, nullptr);
    // Six outer corners followed by six inner ones, as every tile here is a hexagon. The inner
    // ring is present even though only the border is drawn.
    EXPECT_EQ(mesh->Mesh->Vertices.size(), 12u);
    ASSERT_EQ(mesh->Mesh->SubMeshes.size(), 1u) << "border only";
    EXPECT_EQ(mesh->Mesh->SubMeshes[0].Material, settings->CellMaterial);
  }

  map->GridToggle();
  EXPECT_FALSE(grid->activeSelf());
  map->GridEnable(true);
  EXPECT_TRUE(grid->activeSelf());
}

TEST_F(MapSceneTest, GridCallsWithoutAGridObjectAreLogged) {
  LogCapture log;
  // `Init` was not called, so there is no grid. Each call must log one line and return instead of
  // reaching through an empty handle.
  view->GridEnable(false);
  view->GridToggle();
  ASSERT_EQ(log.Lines().size(), 2u);
  EXPECT_EQ(log.Lines()[0].text, "[Global] Can't enable Grid state: False. It wasn't created");
  EXPECT_EQ(log.Lines()[1].text, "[Global] 无法切换网格状态。它不是创建的");
}

TEST(SpawnerTest, CopiesLiveObjectsAndRefusesMissingTemplates) {
  engine::World world;
  GameObject* parent = engine::NewObject("Parent");
  // The offset tells world from local placement: (1, 2, 3) taken as local would end up at (11, 2,
  // 3).
  parent->transform()->SetPosition({10.f, 0.f, 0.f});
  GameObject* original = engine::NewObject("Original");

  GameObject* copy = Spawner::Spawn(original, Vector3{1.f, 2.f, 3.f}, Quaternion::identity, parent->transform());
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->transform()->parent(), parent->transform());
  EXPECT_EQ(copy->transform()->position(), Vector3(1.f, 2.f, 3.f)) << "a world position";

  const std::size_t before = world.Objects().size();
  {
    engine::Log::Capture quiet;
    // The cast selects the overload that takes an object, since a bare `nullptr` could also fit
    // one that takes a name.
    EXPECT_EQ(Spawner::Spawn(static_cast<GameObject*>(nullptr)), nullptr);
    EXPECT_EQ(Spawner::Spawn(""), nullptr);
    EXPECT_EQ(Spawner::Spawn("NoSuchTemplate", Vector3{}, Quaternion::identity), nullptr);
    engine::Destroy(original);
    // Refused at once, with no step in between, although the object is still in the world.
    EXPECT_EQ(Spawner::Spawn(original), nullptr) << "a destroyed template";
  }
  // The destroyed original still counts until the next step, so the numbers match only if no
  // refused call left an object behind. A step before this line would upset the comparison.
  EXPECT_EQ(world.Objects().size(), before);

  Spawner::Despawn(copy);
  Spawner::Despawn(nullptr);
  world.Step();
  EXPECT_EQ(parent->transform()->childCount(), 0);
}

TEST(SpawnerTest, TemplatesByNameTakeWorldPlacementUnderTheirParent) {
  namespace fs = std::filesystem;
  // The process id keeps test runs going on at the same time out of each other's folder.
  const fs::path root = fs::temp_directory_path() / ("ferngate_spawner_" + std::to_string(getpid()));
  fs::create_directories(root / "templates");
  // The temporary stream closes at the end of this statement, so the file is complete before a
  // spawn reads it.
  std::ofstream(root / "templates" / "Marker.json") << R"({"name": "Marker", "position": {"x": 9, "y": 9, "z": 9}})";
  engine::Assets::SetRoot(root.string());
  {
    engine::World world;
    GameObject* parent = engine::NewObject("Parent");
    parent->transform()->SetPosition({10.f, 0.f, 0.f});
    // The given placement replaces the template's (9, 9, 9) and is in world space. Under a parent
    // at x = 10 the local x becomes -9.
    GameObject* made = Spawner::Spawn("Marker", Vector3{1.f, 0.f, 2.f}, Quaternion::identity, parent->transform());
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->name(), "Marker");
    EXPECT_EQ(made->transform()->parent(), parent->transform());
    EXPECT_EQ(made->transform()->position(), Vector3(1.f, 0.f, 2.f));
    // Without a placement the template's position is kept as local, which puts this one at (19, 9,
    // 9) in the world.
    GameObject* plain = Spawner::Spawn("Marker", parent->transform());
    ASSERT_NE(plain, nullptr);
    EXPECT_EQ(plain->transform()->localPosition(), Vector3(9.f, 9.f, 9.f)) << "the template's own values";
  }
  // The asset root is static and outlives this test, so it is set back before the folder it points
  // to is removed.
  engine::Assets::SetRoot("");
  fs::remove_all(root);
}

TEST(TilemapRegistrationTest, PackageLinesReachTheEngineLog) {
  RegisterTilemap();
  {
    engine::Log::Capture capture;
    // Unqualified `Log` is the package's own class. The capture listens to `engine::Log`, so the
    // lines arrive only through the link between the two, with the prefix added on the way.
    Log::E("boom");
    Log::W("careful");
    EXPECT_TRUE(capture.Contains(engine::LogLevel::Error, "[Global] boom"));
    EXPECT_TRUE(capture.Contains(engine::LogLevel::Warn, "[Global] careful"));
  }
  EXPECT_NE(engine::ComponentRegistry::Find("MapView"), nullptr);
  EXPECT_NE(engine::ComponentRegistry::Find("TileMeshView"), nullptr);
}
