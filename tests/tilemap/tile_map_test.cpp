/*
 * Checks a tile map against small hand-built battlefields: how records, kinds and rules become
 * tiles, and how lookups, areas, footprints, line casts and the grid display then answer. Most
 * tests share a fixture that fills one settings object and builds a map from it with no view
 * attached; two of them edit those settings and build a second map to see the effect. Expected
 * positions follow from flat hexagons of edge 1, whose cube coordinates sum to zero. Where a log
 * capture is open, the order of calls in the test fixes the order of the expected lines.
 */
#include <gtest/gtest.h>

#include <limits>

#include "support/LogCapture.h"
#include "tilemap/Hex.h"
#include "tilemap/HexFlat.h"
#include "tilemap/MapEntity.h"
#include "tilemap/Square.h"

using engine::Vector3;
using engine::Vector3Int;
using namespace tilemap;

namespace {

// An occupant with a side and a death flag chosen by the test. Tiles are handed its address, so
// one unit can sit on several tiles, and it must outlive the queries that return it.
struct FakeUnit : ITileOccupant {
  TEAM team = TEAM::FRIEND;
  bool dead = false;
  explicit FakeUnit(TEAM t, bool d = false) : team(t), dead(d) {}
  bool IsDead() const override { return dead; }
  TEAM GetTeam() const override { return team; }
};

// Writes down each call it receives, so a test can check both which view method the map reached
// and in what order.
struct FakeView : IMapGridView {
  std::vector<std::string> calls;
  void GridEnable(bool e) override { calls.push_back(e ? "enable" : "disable"); }
  void GridToggle() override { calls.push_back("toggle"); }
};

// A flat-hexagon field of edge 1 on x-z, radius 3: friend tiles at x < 0, enemy tiles at x > 0,
// the middle column tagged for both sides, and a rock kind that cannot be walked.
class HexMapTest : public testing::Test {
 protected:
  // Builds fresh settings and a fresh map for each test, so occupants, obstacles and edited
  // records never leak from one test into the next.
  void SetUp() override {
    auto friendTag = std::make_shared<TileTag>();
    auto enemyTag = std::make_shared<TileTag>();
    auto rockTag = std::make_shared<TileTag>();
    settings = std::make_shared<MapSettings>();
    settings->Type = GridType::HexFlat;
    settings->Rules = std::make_shared<MapRules>();
    settings->Rules->IsFriendTile = std::make_shared<HaveTag>(friendTag);
    settings->Rules->IsEnemyTile = std::make_shared<HaveTag>(enemyTag);
    // Walkable means not carrying the rock tag. No record uses the rock kind at first; a test that
    // needs a rock changes a record's Id and builds another map.
    settings->Rules->IsMovable = std::make_shared<Not>(std::make_shared<HaveTag>(rockTag));
    // The order matters to the tests: the enemy kind is expected at index 1. Its 0.25 is the only
    // non-zero offset, which lets the grid test tell a lifted cell from a flat one.
    settings->Presets = {{"友", "F", {}, "", 0.f, {friendTag}},
                         {"敌", "E", {}, "", 0.25f, {enemyTag}},
                         {"中", "M", {}, "", 0.f, {friendTag, enemyTag}},
                         {"石", "R", {}, "", 0.f, {rockTag}}};
    // Radius 3 gives 1 + 6 + 12 + 18 = 37 tiles. The sign of x alone picks the kind.
    for (Vector3Int p : Hex::Area({0, 0, 0}, 3.f))
      settings->Tiles.push_back({p, p.x < 0 ? "F" : (p.x > 0 ? "E" : "M"), 0, std::vector<float>(6)});
    map = std::make_unique<MapEntity>(settings, nullptr);
  }

  // Looks up by cube coordinate and gives null off the map, so a test may dereference the result
  // only for coordinates within radius 3.
  TileEntity* At(Vector3Int p) { return map->Tile(p); }

  std::shared_ptr<MapSettings> settings;
  std::unique_ptr<MapEntity> map;
};

}  // namespace

TEST_F(HexMapTest, BuildsOneTilePerRecordWithSideAndPosition) {
  EXPECT_EQ(map->Tiles.Count(), 37u);
  EXPECT_EQ(map->TileSize, 1.f);
  // Neighbouring centres of hexagons with edge 1 lie sqrt(3) apart.
  EXPECT_EQ(map->TileDistance, 1.7320508f);
  EXPECT_EQ(map->Vertices.size(), 6u);
  EXPECT_EQ(map->Eps, Hex::Eps);
  EXPECT_EQ(At({-1, 0, 1})->Team, TEAM::FRIEND);
  EXPECT_EQ(At({2, -1, -1})->Team, TEAM::ENEMY);
  EXPECT_EQ(At({0, 1, -1})->Team, TEAM::ENEMY);  // both rules: the enemy wins
  // One column to the right is 1.5 edges in x and half a tile distance in z: 1.7320508 / 2 =
  // 0.8660254.
  EXPECT_EQ(At({1, 0, -1})->WorldPos, Vector3(1.5f, 0.f, 0.8660254f));
  // Compares addresses: the tile points into the settings' own preset list and holds no copy, so
  // that list must stay in place while the map is in use.
  EXPECT_EQ(At({1, 0, -1})->Preset, &settings->Presets[1]);
  EXPECT_FALSE(At({1, 0, -1})->occupied);
  // The map lists tiles in record order.
  EXPECT_EQ(map->Tiles.begin()->first, Hex::Area({0, 0, 0}, 3.f).front());
}

// Three records cover two positions. The third takes over the first one's slot, so the count is 2,
// (0, 0, 0) is still listed first, and its movable area is 3 instead of 1.
TEST(TileMapBuild, LaterRecordAtAPositionReplacesTheEarlierInItsPlace) {
  auto s = std::make_shared<MapSettings>();
  s->Rules = std::make_shared<MapRules>();
  s->Rules->IsFriendTile = std::make_shared<Not>();
  s->Rules->IsEnemyTile = std::make_shared<Not>();
  s->Presets = {{"a", "A", {}, "", 0.f, {}}};
  s->Tiles = {{{0, 0, 0}, "A", 1, {}}, {{1, 0, 0}, "A", 2, {}}, {{0, 0, 0}, "A", 3, {}}};
  MapEntity map(s, nullptr);
  ASSERT_EQ(map.Tiles.Count(), 2u);
  EXPECT_EQ(map.Tiles.begin()->first, Vector3Int(0, 0, 0));
  EXPECT_EQ(map.Tile(Vector3Int{0, 0, 0})->MovableArea(), 3);
  // The world point rounds to the nearest centre in x and z; its height of 5 plays no part.
  EXPECT_EQ(map.Tile(Vector3{0.2f, 5.f, -0.3f}), map.Tile(Vector3Int{0, 0, 0}));
  EXPECT_EQ(map.TileDistance, 1.f);
}

// Builds two maps from incomplete settings and checks that they still answer, with a bounded
// number of log lines instead of one for each tile or lookup.
TEST(TileMapBuild, BrokenSettingsAreReportedOnceAndGiveNeutralTiles) {
  LogCapture log;
  auto s = std::make_shared<MapSettings>();
  s->Type = GridType::HexPointy;
  s->Rules = std::make_shared<MapRules>();
  s->Rules->IsFriendTile = std::make_shared<HaveTag>(std::make_shared<TileTag>());
  s->Tiles = {{{0, 0, 0}, "Lava", 0, {}}, {{1, -1, 0}, "Lava", 0, {}}};
  MapEntity map(s, nullptr);
  // Both records name the unknown kind, but only the first is reported in detail, by the map and
  // by the tag condition. The closing line gives the total of 2.
  EXPECT_EQ(log.Texts(), (std::vector<std::string>{
                             "[Global] MapEntity: the rules have no IsEnemyTile condition",
                             "[Global] MapEntity: Tile (0, 0, 0) has no preset with Id \"Lava\"",
                             "[Global] HaveTag: Tile (0, 0, 0) has no preset",
                             "[Global] MapEntity: 2 tiles have no preset",
                         }));
  // Without a preset neither side's rule can claim the tile, so it belongs to no one.
  EXPECT_EQ(map.Tile(Vector3Int{1, -1, 0})->Team, TEAM::NOONE);
  EXPECT_TRUE(map.Tile(Vector3Int{1, -1, 0})->Vacant());  // no IsMovable: walkable

  // Drops the lines of the first map, so that the count of 3 below covers the second map alone.
  log.Clear();
  auto noRules = std::make_shared<MapSettings>();
  noRules->Edge = 0.f;
  noRules->Tiles = {{{0, 0, 0}, "", 0, {}}};
  MapEntity degenerate(noRules, nullptr);
  // With an edge of 0 a world position cannot be divided into tiles; the point (3, 0, 3) still
  // resolves to the origin tile.
  EXPECT_EQ(degenerate.Tile(Vector3{3.f, 0.f, 3.f}), degenerate.Tile(Vector3Int{0, 0, 0}));
  // A line cast has no step length on such a map and returns nothing, even though the condition
  // accepts every tile.
  EXPECT_EQ(degenerate.LineCast({0.f, 0.f, 0.f}, {5.f, 0.f, 0.f}, 9.f, [](const TileEntity*) { return true; }).size(),
            0u);
  EXPECT_EQ(log.Lines().size(), 3u);  // edge, rules, preset: once each, nothing per lookup
}

TEST_F(HexMapTest, LookupsOffTheGridAndWithAWrongThirdComponentAreNone) {
  // World x = 40 is far beyond the outermost column, whose centres lie at x = 3 * 1.5 = 4.5.
  EXPECT_EQ(map->Tile(Vector3{40.f, 0.f, 0.f}), nullptr);
  EXPECT_EQ(At({4, -4, 0}), nullptr);
  EXPECT_EQ(At({1, 0, 0}), nullptr);  // not a cube coordinate
  // Radius 5 spans 91 coordinates, 37 on the map and 54 outside, so the lookup must agree with the
  // tile dictionary for hits and misses alike.
  for (Vector3Int p : Hex::Area({0, 0, 0}, 5.f)) EXPECT_EQ(At(p), map->Tiles.Get(p));
}

TEST_F(HexMapTest, DistancesAndSameTile) {
  EXPECT_EQ(map->Distance(At({0, 0, 0}), At({3, -3, 0})), 3.f);
  // A missing tile counts as infinitely far, so a search for the nearest tile would never prefer
  // it.
  EXPECT_EQ(map->Distance(At({0, 0, 0}), nullptr), std::numeric_limits<float>::max());
  // Columns are 1.5 apart, so x = 30 is column 20, and a point straight along x takes 20 steps to
  // reach.
  EXPECT_EQ(map->Distance(Vector3{0.f, 0.f, 0.f}, Vector3{30.f, 0.f, 0.f}), 20.f);  // tiles need not exist
  EXPECT_TRUE(map->IsSameTile(Vector3{0.1f, 0.f, 0.1f}, Vector3{-0.2f, 0.f, 0.f}));
  // Even identical points are not on the same tile when no tile lies there.
  EXPECT_FALSE(map->IsSameTile(Vector3{40.f, 0.f, 0.f}, Vector3{40.f, 0.f, 0.f}));
  EXPECT_FALSE(map->IsSameTile(nullptr, Vector3{}));
  // The direction is scaled to one tile distance, not to length 1: (3, 0, 4) has length 5 and
  // comes back with length 1.7320508. A vector too short to give a direction becomes zero, as the
  // next check shows.
  const Vector3 n = map->Normalize({3.f, 0.f, 4.f});
  EXPECT_NEAR(n.magnitude(), 1.7320508f, 1e-6f);
  EXPECT_EQ(map->Normalize({0.000001f, 0.f, 0.f}), Vector3());
  EXPECT_EQ(map->TileCenter({1.4f, 0.f, 1.f}), Vector3(1.5f, 0.f, 0.8660254f));
}

TEST_F(HexMapTest, FootprintsKeepMissingProbes) {
  // The missing tile stays in the list as null, so the result has one entry for each probe and
  // callers must check entries before use.
  EXPECT_EQ(map->FigureTiles({40.f, 0.f, 0.f}, SHAPE::NORMAL), std::vector<TileEntity*>{nullptr});
  EXPECT_EQ(map->FigureTiles({0.f, 0.f, 0.f}, SHAPE::NORMAL), std::vector<TileEntity*>{At({0, 0, 0})});
  // Midpoint of the edge between two hexagons stacked along z.
  EXPECT_EQ(map->FigureTiles({3.f, 0.f, -2.6f}, SHAPE::BIG),
            (std::vector<TileEntity*>{At({2, -2, 0}), At({3, -3, 0}), At({2, -3, 1}), At({1, -2, 1})}));
  // Centred on the corner tile (3, -3, 0). The probes run up, right, down, left in x-z, as the
  // full footprint above shows, so index 1 falls off the right edge while the list keeps its four
  // entries.
  const auto edge = map->FigureTiles({4.5f, 0.f, -2.6f}, SHAPE::BIG);
  ASSERT_EQ(edge.size(), 4u);
  EXPECT_NE(edge[0], nullptr);
  EXPECT_EQ(edge[1], nullptr);
  EXPECT_NE(edge[3], nullptr);
}

// Each refused placement logs exactly one line, and the four lines are checked together at the end
// in call order.
TEST_F(HexMapTest, BigPlacementStopsAtTheFirstFailingProbe) {
  LogCapture log;
  FakeUnit unit(TEAM::ENEMY);
  EXPECT_TRUE(map->canPutBigFigure({3.f, 0.f, -2.6f}, TEAM::ENEMY));
  // All four probes lie at x > 0, so the enemy may place there, while the friend side fails on the
  // first probe for the wrong side.
  EXPECT_FALSE(map->canPutBigFigure({3.f, 0.f, -2.6f}, TEAM::FRIEND));
  // The second probe, to the right, is now taken, so even the enemy side is refused.
  At({3, -3, 0})->CurrentFigure(&unit);
  EXPECT_FALSE(map->canPutBigFigure({3.f, 0.f, -2.6f}, TEAM::ENEMY));
  // A taken tile of the other side reads as taken.
  At({2, -2, 0})->CurrentFigure(&unit);
  EXPECT_FALSE(map->canPutBigFigure({3.f, 0.f, -2.6f}, TEAM::FRIEND));
  // First probe without a tile, second occupied: only the first is reported.
  std::erase_if(settings->Tiles, [](const TileData& t) { return t.TilePos == Vector3Int(2, -2, 0); });
  // The second map is built from the shortened records, so the first probe at (2, -2, 0) finds no
  // tile.
  MapEntity holed(settings, nullptr);
  holed.Tile(Vector3Int{3, -3, 0})->CurrentFigure(&unit);
  EXPECT_FALSE(holed.canPutBigFigure({3.f, 0.f, -2.6f}, TEAM::ENEMY));
  // Two accepted or refused causes never share a line: wrong side, taken, taken, then no tile. The
  // third line shows that occupation is tested before the side.
  ASSERT_EQ(log.Lines().size(), 4u);
  EXPECT_EQ(log.Lines()[0].text, "目标不是设置队伍的地块");
  EXPECT_EQ(log.Lines()[1].text, "目标位置被占用");
  EXPECT_EQ(log.Lines()[2].text, "目标位置被占用");
  EXPECT_EQ(log.Lines()[3].text, "目标位置为空");
}

TEST_F(HexMapTest, AreaQueriesAndUnitsInRange) {
  // The dead unit still fills its tile but is left out when units are collected.
  FakeUnit friendUnit(TEAM::FRIEND), enemyBig(TEAM::ENEMY), deadEnemy(TEAM::ENEMY, true);
  At({0, 0, 0})->CurrentFigure(&friendUnit);
  At({1, 0, -1})->CurrentFigure(&enemyBig);
  At({1, -1, 0})->CurrentFigure(&enemyBig);
  At({-1, 1, 0})->CurrentFigure(&deadEnemy);

  const auto all = map->AreaTiles({0, 0, 0}, 1.f);
  EXPECT_EQ(all.size(), 7u);
  EXPECT_EQ(all.front(), At({-1, 0, 1}));
  // Four of the seven tiles are filled, the dead unit's among them, which leaves 3.
  EXPECT_EQ(map->AreaTilesEmpty({0, 0, 0}, 1.f).size(), 3u);
  EXPECT_EQ(map->AreaTiles({3, -3, 0}, 1.f).size(), 4u);  // a corner: missing coordinates skipped
  // Plain areas list all coordinates in range, on the map or not; the variants that ask for
  // existing ones keep only the 4 with a tile.
  EXPECT_EQ(map->Area({3, -3, 0}, 1.f).size(), 7u);
  EXPECT_EQ(map->AreaExisted({3, -3, 0}, 1.f).size(), 4u);
  EXPECT_EQ(map->AreaPositions({3, -3, 0}, 1.f).size(), 7u);
  // Areas run by ascending x, then ascending y, so (2, -3, 1) comes before (2, -2, 0).
  EXPECT_EQ(map->AreaExistedPositions(At({3, -3, 0}), 1.f).front(), map->WorldPosition(Vector3Int{2, -3, 1}));
  EXPECT_TRUE(map->AreaExistedPositions(static_cast<const TileEntity*>(nullptr), 1.f).empty());

  // The enemy unit stands on two tiles but is listed once, and units appear in area order.
  EXPECT_EQ(map->GetTilesFigures({0, 0, 0}, 1.f, TEAM::ALL),
            (std::vector<ITileOccupant*>{&friendUnit, &enemyBig}));
  EXPECT_EQ(map->GetTilesFigures({0, 0, 0}, 1.f, TEAM::ENEMY), std::vector<ITileOccupant*>{&enemyBig});
  EXPECT_TRUE(map->GetTilesFigures({-2, 0, 2}, 1.f, TEAM::ENEMY).empty());

  // Assigning null frees the tile, raising the empty count from 3 to 4.
  At({0, 0, 0})->CurrentFigure(nullptr);
  EXPECT_FALSE(At({0, 0, 0})->occupied);
  EXPECT_EQ(map->AreaTilesEmpty({0, 0, 0}, 1.f).size(), 4u);

  // Areas read again (the map keeps them by tile and range) match the coordinates read afresh,
  // off the map too.
  for (int pass = 0; pass < 2; ++pass)
    for (Vector3Int origin : {Vector3Int{0, 0, 0}, Vector3Int{3, -3, 0}, Vector3Int{9, -9, 0}})
      for (float range : {0.f, 0.5f, 1.f, 1.5f, 2.f, 3.f, 7.9f, 8.f}) {
        // Compares order as well as membership. The origin (9, -9, 0) is 6 steps from the nearest
        // tile, so ranges 7.9 and 8 must still find tiles from outside the map.
        std::vector<Vector3Int> got;
        for (const TileEntity* t : map->AreaTiles(origin, range)) got.push_back(t->Position());
        EXPECT_EQ(got, map->AreaExisted(origin, range)) << origin.x << "," << origin.y << " range " << range;
      }
}

TEST_F(HexMapTest, WalkabilityIgnoresOccupation) {
  FakeUnit unit(TEAM::FRIEND);
  // Record 0 is the first of the area, (-3, 0, 3). The change takes effect in the map built next
  // from these settings.
  settings->Tiles[0].Id = "R";
  MapEntity rocky(settings, nullptr);
  TileEntity* rock = rocky.Tile(settings->Tiles[0].TilePos);
  EXPECT_FALSE(rock->Vacant());
  TileEntity* ground = rocky.Tile(Vector3Int{0, 0, 0});
  ground->CurrentFigure(&unit);
  EXPECT_TRUE(ground->Vacant());
  // A single obstacle blocks the tile, whereas the unit standing on it does not.
  ground->ObstacleCount = 1;
  EXPECT_FALSE(ground->Vacant());
  EXPECT_EQ(rock->ToString(), "Position: (-3, 0, 3). Vacant = False");
  // Writes the new area to the record only; the tile's current area stays 0.
  ground->ChangeMovableAreaPreset(4);
  EXPECT_EQ(ground->Data->MovableArea, 4);
  EXPECT_EQ(ground->MovableArea(), 0);
}

TEST_F(HexMapTest, NearestNeighbourByOrderWithStableTies) {
  Vector3Int nearest{9, 9, 9};
  auto onGrid = [](const TileEntity*) { return true; };
  ASSERT_TRUE(map->NearestPosition({0, 0, 0}, nearest, onGrid, [](Vector3Int) { return 0.f; }));
  EXPECT_EQ(nearest, Vector3Int(0, 1, -1));  // all tied: fixed neighbour order
  ASSERT_TRUE(map->NearestPosition({0, 0, 0}, nearest, onGrid, [](Vector3Int o) { return float(o.x); }));
  EXPECT_EQ(nearest, Vector3Int(-1, 0, 1));  // x = -1 twice; (-1, 0, 1) comes first in the table
  // On failure the output is overwritten with the zero vector, so callers must test the return
  // value before using it.
  EXPECT_FALSE(map->NearestPosition({0, 0, 0}, nearest, [](const TileEntity*) { return false; }, {}));
  EXPECT_EQ(nearest, Vector3Int());
  // Without an ordering function, the first accepted neighbour in the table wins: (3, -3, 0) plus
  // (0, 1, -1).
  ASSERT_TRUE(map->NearestPosition({3, -3, 0}, nearest, onGrid, {}));
  EXPECT_EQ(nearest, Vector3Int(3, -2, -1));
}

TEST_F(HexMapTest, LineCastWalksHalfTileStepsAndStopsAtTheInvalidTile) {
  auto any = [](const TileEntity*) { return true; };
  const Vector3 start = map->WorldPosition(Vector3Int{-3, 0, 3});
  const Vector3 finish = map->WorldPosition(Vector3Int{3, 0, -3});
  const auto line = map->LineCast(start, finish, 100.f, any);
  // Half-tile steps land on the same tile more than once, yet each tile is listed once: the start
  // plus six more.
  ASSERT_EQ(line.size(), 7u);
  for (int i = 0; i < 7; ++i) EXPECT_EQ(line[std::size_t(i)], At({-3 + i, 0, 3 - i}));

  // The range counts tile distances, not world units: 2 reaches two tiles beyond the start, giving
  // 3.
  const auto limited = map->LineCast(start, finish, 2.f, any);
  EXPECT_EQ(limited.size(), 3u);
  const auto stopped = map->LineCast(start, finish, 100.f, [](const TileEntity* t) { return t->Team != TEAM::ENEMY; });
  EXPECT_EQ(stopped.back(), At({0, 0, 0}));  // the first enemy tile is included, then the walk stops

  // The ends are too close to give a direction, so only the start tile is returned.
  EXPECT_EQ(map->LineCast(start, start + Vector3{0.001f, 0.f, 0.f}, 5.f, any), std::vector<TileEntity*>{At({-3, 0, 3})});
  EXPECT_TRUE(map->LineCast({40.f, 0.f, 0.f}, finish, 100.f, any).empty());
  LogCapture log;
  // A null result list is refused with a log line before any walking is done.
  map->LineCastNonAlloc(start, finish, 100.f, any, nullptr);
  EXPECT_EQ(log.Texts(), std::vector<std::string>{"[Global] LineCastNonAlloc提前返回。方法无法在结果处使用null引用"});
}

TEST_F(HexMapTest, LineTilePositions) {
  const Vector3 a = map->WorldPosition(Vector3Int{0, 0, 0});
  // Both ends lie on one tile, which is listed once.
  EXPECT_EQ(map->LineTilePositions(a, a + Vector3{0.1f, 0.f, 0.f}), std::vector<Vector3Int>{Vector3Int(0, 0, 0)});
  // A start off the map gives an empty line, even when both ends coincide.
  EXPECT_TRUE(map->LineTilePositions({40.f, 0.f, 0.f}, {40.f, 0.f, 0.f}).empty());
  const auto line = map->LineTilePositions(a, map->WorldPosition(Vector3Int{0, 3, -3}));
  EXPECT_EQ(line, (std::vector<Vector3Int>{{0, 0, 0}, {0, 1, -1}, {0, 2, -2}, {0, 3, -3}}));
}

TEST_F(HexMapTest, GridForwardsToTheViewAndPlacesCells) {
  LogCapture log;
  map->GridEnable(true);
  map->GridToggle();
  // Without a view, both calls log a line and return.
  EXPECT_EQ(log.Texts(), (std::vector<std::string>{
                             "[Global] Can't enable Grid state: True. MapView was not set inside MapEntity",
                             "[Global] Can't toggle Grid state. MapView was not set inside MapEntity"}));
  FakeView view;
  // The map receives the address of a local, so the view has to live until the last forwarded
  // call.
  map->View = &view;
  map->GridEnable(false);
  map->GridToggle();
  EXPECT_EQ(view.calls, (std::vector<std::string>{"disable", "toggle"}));

  // Each tile gives one placement, in record order, which is why (-3, 0, 3) comes first.
  const auto cells = map->GridPlacements();
  ASSERT_EQ(cells.size(), 37u);
  EXPECT_EQ(cells.front().Name, "Tile (-3, 0, 3)");
  const auto it = std::find_if(cells.begin(), cells.end(), [](const GridPlacement& c) { return c.Name == "Tile (1, 0, -1)"; });
  ASSERT_NE(it, cells.end());
  EXPECT_EQ(it->Position, Vector3(1.5f, 0.25f, 0.8660254f));  // lifted by the enemy kind's offset
  const auto mesh = map->TileCreate(false, true, "", "");
  ASSERT_TRUE(mesh.has_value());
  EXPECT_EQ(mesh->SubMeshes.size(), 1u);
}
