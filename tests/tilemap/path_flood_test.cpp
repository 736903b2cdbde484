#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <limits>
#include <map>
#include <set>
#include <span>
#include <vector>

#include "support/LogCapture.h"
#include "support/PathMaps.h"
#include "tilemap/MapBorder.h"
#include "tilemap/NodePathFinder.h"
#include "tilemap/Square.h"

using engine::Vector3;
using engine::Vector3Int;
using namespace tilemap;
using pathmaps::Positions;

namespace {

using Cells = std::vector<Vector3Int>;
constexpr float kFar = std::numeric_limits<float>::max();

std::vector<INode*> Flood(MapEntity& map, Vector3Int origin, float range) {
  return NodePathFinder::WalkableArea(map, map.Tile(origin), range);
}

// World points rounded to a grid fine enough to tell corners apart.
using Key = std::pair<long, long>;
Key KeyOf(Vector3 p) { return {std::lround(p.x * 1000.f), std::lround(p.z * 1000.f)}; }

// The outline of a region without holes, found independently of the walk: the corners that
// fewer cells of the region share than meet at a corner of the grid.
std::set<Key> OutlineCorners(const MapEntity& map, const Cells& region, int cellsPerCorner) {
  std::map<Key, int> sharing;
  for (Vector3Int c : region)
    for (Vector3 v : map.Vertices) ++sharing[KeyOf(map.WorldPosition(c) + v * map.TileSize)];
  std::set<Key> out;
  for (const auto& [k, n] : sharing)
    if (n < cellsPerCorner) out.insert(k);
  return out;
}

std::set<Key> Keys(const std::vector<Vector3>& points) {
  std::set<Key> out;
  for (Vector3 p : points) out.insert(KeyOf(p));
  return out;
}

}  // namespace

TEST(PathFlood, ReachesTilesWithinRangeInFloodOrder) {
  auto map = pathmaps::HexField(3);
  EXPECT_EQ(Positions(Flood(*map, {0, 0, 0}, 0.f)), Cells{Vector3Int{}});
  // Origin first, then its neighbours in the fixed neighbour order.
  Cells ring{Vector3Int{}};
  for (Vector3Int d : Hex::Neighbour) ring.push_back(d);
  EXPECT_EQ(Positions(Flood(*map, {0, 0, 0}, 1.f)), ring);
  EXPECT_EQ(Positions(Flood(*map, {0, 0, 0}, 1.5f)), ring);

  const auto two = Flood(*map, {1, -1, 0}, 2.f);
  EXPECT_EQ(two.size(), 19u);
  for (const INode* n : two) {
    EXPECT_EQ(n->GetDepth(), Hex::Distance(n->Position(), {1, -1, 0}));
    EXPECT_TRUE(n->GetVisited());
  }
  EXPECT_EQ(map->Tile(Vector3Int{-2, 1, 1})->Depth, kFar);  // outside the range: reset, never reached
}

TEST(PathFlood, RocksStopItUnitsDoNot) {
  // A rock wall with a unit standing in its only gap.
  auto map = pathmaps::SquareField({
      "..#..",
      ".....",
      "..#..",
  });
  map->Tile(Vector3Int{2, 0, 1})->occupied = true;
  const auto tiles = map->WalkableTiles({0.f, 0.f, 1.f}, 3.f);
  std::set<Vector3Int> reached;
  for (const TileEntity* t : tiles) reached.insert(t->Position());
  // Through the unit's tile; the far corners are 4 steps away.
  EXPECT_EQ(reached, (std::set<Vector3Int>{{0, 0, 0}, {0, 0, 1}, {0, 0, 2}, {1, 0, 0}, {1, 0, 1}, {1, 0, 2}, {2, 0, 1},
                                           {3, 0, 1}}));
  const auto empty = map->WalkableAndEmptyTiles({0.f, 0.f, 1.f}, 3.f);
  EXPECT_EQ(empty.size(), tiles.size() - 1);
  for (const TileEntity* t : empty) EXPECT_FALSE(t->occupied);

  // A raised side is closed one way only.
  auto line = pathmaps::SquareField({"..."});
  line->Tile(Vector3Int{1, 0, 0})->Data->SideHeight[1] = 1.f;
  EXPECT_EQ(line->WalkableTiles({0.f, 0.f, 0.f}, 5.f).size(), 2u);
  EXPECT_EQ(line->WalkableTiles({2.f, 0.f, 0.f}, 5.f).size(), 3u);
}

// The scratch flags of one flood must not leak into the next.
TEST(PathFlood, EachFloodStartsFromResetTiles) {
  auto map = pathmaps::HexField(4);
  ASSERT_EQ(Flood(*map, {0, 0, 0}, 3.f).size(), 37u);
  EXPECT_EQ(Flood(*map, {1, 0, -1}, 1.f).size(), 7u);
  EXPECT_EQ(Flood(*map, {0, 0, 0}, 2.f).size(), 19u);

  auto square = pathmaps::SquareField({".....", ".....", ".....", ".....", "....."});
  ASSERT_EQ(Flood(*square, {2, 0, 2}, 2.f).size(), 13u);  // the diamond of 2 steps
  EXPECT_EQ(Flood(*square, {1, 0, 2}, 1.f).size(), 5u);
}

TEST(PathFlood, AccessibleAreaTakesTheWholeRegion) {
  auto map = pathmaps::SquareField({
      "..#..",
      "..#..",
  });
  EXPECT_EQ(NodePathFinder::AccessibleArea(*map, map->Tile(Vector3Int{4, 0, 1})).size(), 4u);
  EXPECT_EQ(NodePathFinder::AccessibleArea(*map, map->Tile(Vector3Int{0, 0, 0})).size(), 4u);
}

TEST(PathFlood, NoOriginGivesNothingWithALogLine) {
  auto map = pathmaps::HexField(1);
  LogCapture log;
  EXPECT_TRUE(map->WalkableTiles({40.f, 0.f, 0.f}, 2.f).empty());
  EXPECT_TRUE(NodePathFinder::AccessibleArea(*map, nullptr).empty());
  EXPECT_TRUE(map->WalkableBorder(Vector3Int{5, -5, 0}, 1.f).empty());
  EXPECT_EQ(log.Texts(), (std::vector<std::string>{"[Global] WalkableArea: no origin tile",
                                                   "[Global] AccessibleArea: no origin tile",
                                                   "[Global] WalkableArea: no origin tile"}));
}

TEST(PathFlood, RangedResetsCoverTheirShapeAndNothingElse) {
  auto hex = pathmaps::HexField(4);
  auto square = pathmaps::SquareField({".......", ".......", ".......", ".......", "......."});
  const auto dirty = [](MapEntity& map) {
    for (const auto& [p, t] : map.Tiles) {
      t->Depth = 1.f;
      t->Visited = t->Considered = true;
    }
  };
  const auto resetCount = [](MapEntity& map) {
    int n = 0;
    for (const auto& [p, t] : map.Tiles) n += t->Depth == kFar && !t->Visited && !t->Considered;
    return n;
  };
  // Range is rounded up to whole steps; a range beyond the map covers all of it at once.
  const struct {
    float range;
    int hexTiles, squareTiles;
  } cases[] = {{-1.f, 0, 0}, {0.f, 1, 1}, {0.5f, 7, 9}, {2.f, 19, 25}, {1e9f, 61, 35}, {kFar, 61, 35}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.range);
    dirty(*hex);
    hex->Reset(c.range, hex->Tile(Vector3Int{1, -1, 0}));
    EXPECT_EQ(resetCount(*hex), c.hexTiles);
    dirty(*square);
    square->Reset(c.range, square->Tile(Vector3Int{3, 0, 2}));
    EXPECT_EQ(resetCount(*square), c.squareTiles);
  }
  dirty(*hex);
  hex->Reset(2.f, nullptr);
  EXPECT_EQ(resetCount(*hex), 0);
  hex->Reset();
  EXPECT_EQ(resetCount(*hex), 61);
}

TEST(PathBorder, OutlinesOfSmallRegions) {
  auto hex = pathmaps::HexField(3, {{2, -1, -1}});
  auto square = pathmaps::SquareField({".....", ".....", ".....", ".....", "....."});
  const struct {
    const char* name;
    MapEntity* map;
    Vector3Int origin;
    float range;
    int cellsPerCorner;
    std::size_t corners;
  } cases[] = {
      {"one hexagon", hex.get(), {0, 0, 0}, 0.f, 3, 6},
      {"seven hexagons", hex.get(), {0, 0, 0}, 1.f, 3, 18},
      {"hexagons beside a rock", hex.get(), {1, -1, 0}, 1.f, 3, 0},
      {"one square", square.get(), {2, 0, 2}, 0.f, 4, 4},
      {"a plus of squares", square.get(), {2, 0, 2}, 1.f, 4, 12},
      {"a diamond of squares", square.get(), {2, 0, 2}, 2.f, 4, 20},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const Cells region = NodePathFinder::WalkableAreaPositions(*c.map, c.map->Tile(c.origin), c.range);
    const std::vector<Vector3> border = c.map->WalkableBorder(c.origin, c.range);
    const std::set<Key> expected = OutlineCorners(*c.map, region, c.cellsPerCorner);
    if (c.corners) {
      EXPECT_EQ(expected.size(), c.corners);
    }
    EXPECT_EQ(Keys(border), expected);
    // Each corner once, except where the walk closes on the corner it began with.
    EXPECT_LE(border.size(), expected.size() + 1);
  }
}

TEST(PathBorder, WalkSteps) {
  auto square = pathmaps::SquareField({"..", ".."});
  std::vector<MapBorder::Step> steps;
  const auto points = MapBorder::FindBorderPositions(*square, {{0, 0, 0}}, &steps);
  // Leaves toward the first outside neighbour and ends back at the cell with that heading.
  ASSERT_FALSE(steps.empty());
  EXPECT_EQ(steps.front(), (MapBorder::Step{{0, 0, 1}, {0, 0, 0}}));
  EXPECT_EQ(steps.back().Position, Vector3Int(0, 0, 0));
  EXPECT_EQ(steps.back().Direction, Vector3Int(0, 0, 1));
  EXPECT_EQ(points.front(), (MapBorder::BorderPoint{{0, 0, 0}, Square::VerticeIndexLeft({0, 0, 1})}));

  LogCapture log;
  EXPECT_TRUE(MapBorder::FindBorderPositions(*square, {}).empty());
  EXPECT_EQ(log.Texts(), std::vector<std::string>{"[Global] FindBorderPositions: no cells to outline"});
}

namespace {
// Directions along x only, with turns that never turn: a walk that cannot close.
struct StraightOnly : IMapDirectional {
  static constexpr std::array<Vector3Int, 2> kDirections{{{1, 0, 0}, {-1, 0, 0}}};
  std::span<const Vector3Int> GetNeighboursDirection() const override { return kDirections; }
  Vector3Int TurnLeft(Vector3Int from) const override { return from; }
  Vector3Int TurnRight(Vector3Int from) const override { return from; }
  int VerticeLeft(Vector3Int) const override { return 0; }
  int VerticeRight(Vector3Int) const override { return 1; }
};
}  // namespace

TEST(PathBorder, WalksThatCannotCloseOrStart) {
  StraightOnly straight;
  // The start (the last of equal z) has both its neighbours inside: nothing to walk.
  EXPECT_TRUE(MapBorder::FindBorderPositions(straight, {{-1, 0, 0}, {1, 0, 0}, {0, 0, 0}}).empty());

  LogCapture log;
  std::vector<MapBorder::Step> steps;
  const auto points = MapBorder::FindBorderPositions(straight, {{0, 0, 0}}, &steps);
  EXPECT_EQ(steps.size(), 1u + MapBorder::MaxPasses);
  EXPECT_EQ(points, (std::vector<MapBorder::BorderPoint>{{{0, 0, 0}, 0}, {{0, 0, 0}, 1}}));
  ASSERT_EQ(log.Lines().size(), 1u);
  EXPECT_EQ(log.Lines()[0].level, engine::LogLevel::Error);
  EXPECT_EQ(log.Lines()[0].text,
            "[Global] FindBorderPositions algorithm failed or there is too big walkable area to provide border "
            "positions within reasonable time");
}

TEST(PathBorder, TurnsFollowTheNeighbourOrder) {
  auto hex = pathmaps::HexField(1);
  // Left of a heading is the offset after its reverse; right the one before (wrapping).
  EXPECT_EQ(hex->TurnLeft(Hex::Neighbour[0]), Hex::Neighbour[4]);
  EXPECT_EQ(hex->TurnRight(Hex::Neighbour[0]), Hex::Neighbour[2]);
  EXPECT_EQ(hex->TurnLeft(Hex::Neighbour[2]), Hex::Neighbour[0]);
  EXPECT_EQ(hex->TurnRight(Hex::Neighbour[3]), Hex::Neighbour[5]);
  LogCapture log;
  EXPECT_EQ(hex->TurnRight({2, -2, 0}), Vector3Int());
  EXPECT_EQ(log.Lines().size(), 1u);
}
