#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <limits>
#include <map>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "support/PathMaps.h"
#include "tilemap/MapEntityMock.h"
#include "tilemap/NodePathFinder.h"

using engine::Vector3;
using engine::Vector3Int;
using namespace tilemap;
using pathmaps::Positions;

namespace {

using Cells = std::vector<Vector3Int>;

Cells Find(MapEntity& map, Vector3Int from, Vector3Int to) {
  return Positions(NodePathFinder::FindPath(map, map.Tile(from), map.Tile(to)));
}

// The hex field of radius 3 with the column x = 0 walled off except for its last tile.
std::unique_ptr<MapEntity> WallWithGap() {
  Cells wall;
  for (Vector3Int p : Hex::Area({0, 0, 0}, 3.f))
    if (p.x == 0 && p != Vector3Int{0, -3, 3}) wall.push_back(p);
  return pathmaps::HexField(3, wall);
}

// A hex and a square field with rocks, a unit and a raised side each.
struct CrowdedMaps {
  std::unique_ptr<MapEntity> hex = WallWithGap();
  std::unique_ptr<MapEntity> square = pathmaps::SquareField({"..#..", "....#", ".#...", "....."});
  CrowdedMaps() {
    hex->Tile(Vector3Int{-1, 0, 1})->occupied = true;
    hex->Tile(Vector3Int{1, -1, 0})->Data->SideHeight[0] = 1.f;
    square->Tile(Vector3Int{2, 0, 1})->occupied = true;
    square->Tile(Vector3Int{0, 0, 1})->Data->SideHeight[1] = 1.f;
  }
};

// The same tiles as a graph seen through the interfaces alone.
std::unique_ptr<MapEntityMock> MockOf(const MapEntity& map) {
  auto mock = std::make_unique<MapEntityMock>();
  mock->DistanceFunc = map.DistanceFunc;
  mock->NeighboursDirection.assign(map.NeighboursDirection.begin(), map.NeighboursDirection.end());
  for (const auto& [p, tile] : map.Tiles) mock->Tiles.Set(p, tile);
  return mock;
}

// The search as the rule states it, with nothing of the fast one: an open list in insertion
// order searched whole for the smallest score (the earliest of equal ones), score tables by node,
// and every neighbour asked whether it is vacant and free.
std::vector<INode*> RulePath(const IMapNode& map, INode* start, INode* finish) {
  if (!start || !finish || !finish->Vacant()) return {};
  std::vector<INode*> open{start};
  std::map<INode*, float> g{{start, 0.f}}, f{{start, map.Distance(start, finish)}};
  std::map<INode*, INode*> from;
  std::vector<INode*> neighbours;
  while (!open.empty()) {
    std::size_t best = 0;
    for (std::size_t i = 1; i < open.size(); ++i)
      if (f[open[i]] < f[open[best]]) best = i;
    INode* current = open[best];
    if (current == finish) break;
    open.erase(open.begin() + static_cast<std::ptrdiff_t>(best));
    map.NeighborsMovable(current, neighbours);
    for (INode* n : neighbours) {
      if (!n || !n->Vacant() || n->GetOccupied()) continue;
      const float score = g[current] + map.Distance(current, n);
      if (g.count(n)) {
        if (score < g[n]) {
          from[n] = current;
          g[n] = score;
          f[n] = score + map.Distance(n, finish);
        }
      } else {
        open.push_back(n);
        from[n] = current;
        g[n] = score;
        f[n] = score + map.Distance(n, finish);
      }
    }
  }
  std::vector<INode*> path;
  for (INode* node = finish; from.count(node); node = from[node]) path.push_back(node);
  path.push_back(start);
  return {path.rbegin(), path.rend()};
}

}  // namespace

// Every path the search gives is the one the rule gives, on many seeded fields of both kinds with
// rocks, units and raised sides.
TEST(PathFind, GivesTheRulesPathOnSeededCrowdedFields) {
  std::mt19937 rng(20261227u);
  const auto chance = [&](unsigned percent) { return rng() % 100u < percent; };
  int walked = 0;
  for (int setup = 0; setup < 20; ++setup) {
    std::unique_ptr<MapEntity> map;
    if (setup % 2 == 0) {
      Cells rocks;
      for (Vector3Int p : Hex::Area({0, 0, 0}, 3.f))
        if (chance(12)) rocks.push_back(p);
      map = pathmaps::HexField(3, rocks);
    } else {
      std::vector<std::string> rows(5, std::string(6, '.'));
      for (std::string& row : rows)
        for (char& c : row) c = chance(12) ? '#' : (chance(5) ? ' ' : '.');
      map = pathmaps::SquareField(rows);
    }
    for (const auto& [p, tile] : map->Tiles) {
      tile->occupied = chance(30);
      for (float& h : tile->Data->SideHeight) h = chance(6) ? 1.f : 0.f;
    }
    for (const auto& [p, from] : map->Tiles)
      for (const auto& [q, to] : map->Tiles) {
        const std::vector<INode*> expected = RulePath(*map, from, to);
        ASSERT_EQ(NodePathFinder::FindPath(*map, from, to), expected)
            << "setup " << setup << ": " << from->ToString() << " to " << to->ToString();
        walked += expected.size() > 1;
      }
  }
  EXPECT_GT(walked, 5000);  // many pairs are joined: the fields are not walled shut
}

TEST(PathFind, SquareMazeFollowsItsOnlyShortestWay) {
  auto map = pathmaps::SquareField({
      "...#.",
      ".#.#.",
      ".#...",
  });
  EXPECT_EQ(Find(*map, {0, 0, 0}, {4, 0, 2}),
            (Cells{{0, 0, 0}, {0, 0, 1}, {0, 0, 2}, {1, 0, 2}, {2, 0, 2}, {2, 0, 1}, {2, 0, 0}, {3, 0, 0}, {4, 0, 0},
                   {4, 0, 1}, {4, 0, 2}}));
}

TEST(PathFind, HexPathsAreShortestAndStepBetweenNeighbours) {
  auto map = pathmaps::HexField(3);
  const Cells path = Find(*map, {-1, 2, -1}, {2, -1, -1});
  ASSERT_EQ(path.size(), 4u);  // 3 steps apart
  for (std::size_t i = 0; i + 1 < path.size(); ++i) EXPECT_EQ(Hex::Distance(path[i], path[i + 1]), 1.f);

  auto walled = WallWithGap();
  const Cells around = Find(*walled, {-2, 1, 1}, {2, 1, -3});
  ASSERT_EQ(around.size(), 11u);  // 4 steps to the gap, 6 from it
  EXPECT_EQ(around[4], Vector3Int(0, -3, 3));
}

// Among equal scores the node that entered the open list first is expanded. The alternative
// paths below are what taking the latest of equal scores would give.
TEST(PathFind, EqualScoresExpandTheEarliestOpenedNode) {
  struct Case {
    const char* name;
    std::unique_ptr<MapEntity> map;
    Vector3Int from, to;
    Cells expected, latestRule;
  };
  Case cases[] = {
      {"square 2x2: north is opened before east",
       pathmaps::SquareField({"..", ".."}),
       {0, 0, 0},
       {1, 0, 1},
       {{0, 0, 0}, {0, 0, 1}, {1, 0, 1}},
       {{0, 0, 0}, {1, 0, 0}, {1, 0, 1}}},
      {"hex two steps",
       pathmaps::HexField(2),
       {-2, 0, 2},
       {-1, 1, 0},
       {{-2, 0, 2}, {-2, 1, 1}, {-1, 1, 0}},
       {{-2, 0, 2}, {-1, 0, 1}, {-1, 1, 0}}},
      {"hex through a gap",
       WallWithGap(),
       {-2, 1, 1},
       {2, 1, -3},
       {{-2, 1, 1}, {-1, 0, 1}, {-1, -1, 2}, {-1, -2, 3}, {0, -3, 3}, {1, -3, 2}, {1, -2, 1}, {1, -1, 0}, {1, 0, -1},
        {1, 1, -2}, {2, 1, -3}},
       {{-2, 1, 1}, {-1, 0, 1}, {-1, -1, 2}, {-1, -2, 3}, {0, -3, 3}, {1, -3, 2}, {2, -3, 1}, {2, -2, 0}, {2, -1, -1},
        {2, 0, -2}, {2, 1, -3}}},
  };
  for (Case& c : cases) {
    SCOPED_TRACE(c.name);
    const Cells path = Find(*c.map, c.from, c.to);
    EXPECT_EQ(path, c.expected);
    EXPECT_NE(path, c.latestRule);
  }
}

TEST(PathFind, BlockedUnreachableAndMissingEnds) {
  auto map = pathmaps::SquareField({
      "..#..",
      "..#.#",
      "..#..",
  });
  TileEntity* start = map->Tile(Vector3Int{0, 0, 0});
  // Rock finish: empty. Walled-off finish: the start alone. Finish at the start: the start alone.
  EXPECT_EQ(Find(*map, {0, 0, 0}, {2, 0, 1}), Cells{});
  EXPECT_EQ(Find(*map, {0, 0, 0}, {4, 0, 2}), (Cells{Vector3Int{0, 0, 0}}));
  EXPECT_EQ(Find(*map, {1, 0, 1}, {1, 0, 1}), (Cells{Vector3Int{1, 0, 1}}));
  // A finish held by a unit is vacant but never entered: the start alone, known at once, so
  // nothing is scored.
  map->Tile(Vector3Int{1, 0, 2})->occupied = true;
  EXPECT_EQ(Find(*map, {0, 0, 0}, {1, 0, 2}), (Cells{Vector3Int{0, 0, 0}}));
  EXPECT_FALSE(NodePathFinder::ScoreG(map->Tile(Vector3Int{0, 0, 2})).has_value());
  // The start's own unit does not stop it.
  start->occupied = true;
  EXPECT_EQ(Find(*map, {0, 0, 0}, {1, 0, 0}), (Cells{{0, 0, 0}, {1, 0, 0}}));
  // No tile at either end: no path, and Path says none.
  EXPECT_TRUE(NodePathFinder::FindPath(*map, nullptr, start).empty());
  EXPECT_TRUE(NodePathFinder::FindPath(*map, start, nullptr).empty());
  EXPECT_FALSE(NodePathFinder::Path(*map, nullptr, start).has_value());
  EXPECT_FALSE(NodePathFinder::Path(*map, start, nullptr, 3.f).has_value());
}

TEST(PathFind, UnitsOnTheWayAreWalkedAround) {
  auto map = pathmaps::SquareField({
      "...",
      "...",
  });
  map->Tile(Vector3Int{1, 0, 0})->occupied = true;
  EXPECT_EQ(Find(*map, {0, 0, 0}, {2, 0, 0}), (Cells{{0, 0, 0}, {0, 0, 1}, {1, 0, 1}, {2, 0, 1}, {2, 0, 0}}));
}

TEST(PathFind, RaisedSideClosesOnlyTheWayOutOfItsTile) {
  auto map = pathmaps::SquareField({"..."});
  map->Tile(Vector3Int{1, 0, 0})->Data->SideHeight[1] = 0.5f;  // east side of the middle tile
  EXPECT_EQ(Find(*map, {0, 0, 0}, {2, 0, 0}), (Cells{Vector3Int{0, 0, 0}}));
  EXPECT_EQ(Find(*map, {2, 0, 0}, {0, 0, 0}), (Cells{{2, 0, 0}, {1, 0, 0}, {0, 0, 0}}));
}

TEST(PathGraph, NeighboursKeepMissingTilesMovableOnesSkipThem) {
  auto map = pathmaps::HexField(1);
  TileEntity* edge = map->Tile(Vector3Int{1, 0, -1});
  edge->Data->SideHeight[5] = 2.f;  // toward (0, 1, -1)
  std::vector<INode*> all, movable;
  map->Neighbours(edge, all);
  map->NeighborsMovable(edge, movable);
  EXPECT_EQ(Positions(all), (Cells{{-999, -999, -999}, {-999, -999, -999}, {-999, -999, -999}, {1, -1, 0}, {0, 0, 0},
                                   {0, 1, -1}}));
  EXPECT_EQ(Positions(movable), (Cells{{1, -1, 0}, {0, 0, 0}}));
  // A record with fewer heights than sides: the missing sides are open.
  edge->Data->SideHeight.resize(2);
  map->NeighborsMovable(edge, movable);
  EXPECT_EQ(movable.size(), 3u);
  map->Neighbours(nullptr, all);
  EXPECT_TRUE(all.empty());
}

TEST(PathFind, RegionsAndTheMapQueries) {
  auto map = pathmaps::SquareField({"....", "...."});
  TileEntity* a = map->Tile(Vector3Int{0, 0, 0});
  TileEntity* b = map->Tile(Vector3Int{3, 0, 1});
  map->Tile(Vector3Int{3, 0, 0})->MovableArea(2);
  EXPECT_FALSE(NodePathFinder::Path(*map, a, map->Tile(Vector3Int{3, 0, 0})).has_value());
  // Movement reads the length: 0 another region, 1 no way or already there, 2+ a walk.
  EXPECT_EQ(map->PathTileToTilePoints(a, map->Tile(Vector3Int{3, 0, 0})).size(), 0u);
  EXPECT_EQ(map->PathTileToTilePoints(a, a), std::vector<Vector3>{a->WorldPos});
  b->occupied = true;
  EXPECT_EQ(map->PathTileToTilePoints(a, b).size(), 1u);
  b->occupied = false;
  const auto points = map->PathTileToTilePoints(a, b);
  ASSERT_EQ(points.size(), 5u);
  EXPECT_EQ(points.front(), a->WorldPos);
  EXPECT_EQ(points.back(), b->WorldPos);
  EXPECT_EQ(map->PathTileToTilePoints(nullptr, b).size(), 0u);

  // World-point forms, trimmed to a range.
  const auto tiles = map->PathTiles({0.1f, 0.f, 0.f}, {3.f, 0.f, 0.9f}, 2.f);
  ASSERT_EQ(tiles.size(), 3u);
  EXPECT_EQ(tiles.front(), a);
  EXPECT_EQ(map->PathPoints({0.f, 0.f, 0.f}, {3.f, 0.f, 1.f}, 2.f),
            (std::vector<Vector3>{tiles[0]->WorldPos, tiles[1]->WorldPos, tiles[2]->WorldPos}));
  EXPECT_TRUE(map->PathTiles({0.f, 0.f, 0.f}, {30.f, 0.f, 0.f}, 2.f).empty());
}

TEST(PathTrim, KeepsTheNodesWithinRangeAlongThePath) {
  auto map = pathmaps::SquareField({"...."});
  std::vector<INode*> line;
  for (int x = 0; x < 4; ++x) line.push_back(map->Tile(Vector3Int{x, 0, 0}));
  const struct {
    float range;
    std::size_t kept;
  } cases[] = {{0.f, 1}, {1.f, 2}, {1.5f, 2}, {3.f, 4}, {10.f, 4}, {-1.f, 1}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.range);
    std::vector<INode*> path = line;
    EXPECT_EQ(&NodePathFinder::TrimPath(*map, path, c.range), &path);
    EXPECT_EQ(path, std::vector<INode*>(line.begin(), line.begin() + static_cast<std::ptrdiff_t>(c.kept)));
  }
  std::vector<INode*> empty;
  EXPECT_TRUE(NodePathFinder::TrimPath(*map, empty, 1.f).empty());
}

// The score tables are shared: each search must start from clean ones.
TEST(PathFind, RepeatedSearchesGiveIdenticalResults) {
  auto walled = WallWithGap();
  auto large = pathmaps::HexField(9, {{1, 0, -1}, {1, -1, 0}, {0, -1, 1}, {2, -1, -1}, {-3, 3, 0}});
  const auto allPairs = [](MapEntity& map) {
    std::vector<Cells> out;
    for (const auto& [p, from] : map.Tiles)
      for (const auto& [q, to] : map.Tiles) out.push_back(Positions(NodePathFinder::FindPath(map, from, to)));
    return out;
  };
  const auto first = allPairs(*walled);
  const Cells far = Find(*large, {-9, 0, 9}, {9, -9, 0});  // grows the tables
  EXPECT_EQ(far.size(), 19u);
  EXPECT_EQ(allPairs(*walled), first);
  EXPECT_EQ(Find(*large, {-9, 0, 9}, {9, -9, 0}), far);

  // A node scored by an earlier search has no score in the next one.
  Find(*walled, {-3, 0, 3}, {-2, 0, 2});
  EXPECT_FALSE(NodePathFinder::ScoreG(walled->Tile(Vector3Int{2, 1, -3})).has_value());
  EXPECT_EQ(NodePathFinder::ScoreG(walled->Tile(Vector3Int{-2, 0, 2})), 1.f);
  EXPECT_EQ(NodePathFinder::ScoreF(walled->Tile(Vector3Int{-3, 0, 3})), 1.f);
  EXPECT_EQ(NodePathFinder::CameFrom(walled->Tile(Vector3Int{-2, 0, 2})), walled->Tile(Vector3Int{-3, 0, 3}));
  EXPECT_EQ(NodePathFinder::CameFrom(walled->Tile(Vector3Int{-3, 0, 3})), nullptr);
}

// The map's own search walks its tiles by index; the same search through the interfaces alone
// must agree with it everywhere, units, rocks and raised sides included.
TEST(PathFind, RunsOnAnyGraphWithTheInterfaces) {
  const CrowdedMaps maps;
  for (MapEntity* map : {maps.hex.get(), maps.square.get()}) {
    const std::unique_ptr<MapEntityMock> mock = MockOf(*map);
    const auto scores = [&] {
      std::vector<std::optional<float>> g;
      for (const auto& [p, tile] : map->Tiles) g.push_back(NodePathFinder::ScoreG(tile));
      return g;
    };
    for (const auto& [p, from] : map->Tiles)
      for (const auto& [q, to] : map->Tiles) {
        SCOPED_TRACE(from->ToString() + " to " + to->ToString());
        const Cells expected = Positions(NodePathFinder::FindPath(*mock, from, to));
        const auto expectedScores = scores();
        ASSERT_EQ(Positions(NodePathFinder::FindPath(*map, from, to)), expected);
        ASSERT_EQ(scores(), expectedScores);
      }
  }
  MapEntityMock empty;
  EXPECT_EQ(empty.Distance(nullptr, maps.hex->Tile(Vector3Int{0, 0, 0})), std::numeric_limits<float>::max());
}

// The search keeps a tile's movable-rule answer only for the kind and the rule it was given for:
// a tile turned to rock and back, a map given another rule, and an obstacle are all seen by the
// next search and the next flood.
TEST(PathFind, SeesATileGivenAnotherKindOrRule) {
  auto map = pathmaps::HexField(2);
  const Vector3Int from{-2, 0, 2}, middle{0, 0, 0}, to{2, 0, -2};  // one straight shortest way
  TileEntity* tile = map->Tile(middle);
  const TilePreset* ground = tile->Preset;
  const TilePreset* rock = &map->Settings->Presets[1];
  PathLengths lengths;
  const auto walk = [&] {
    lengths.Flood(*map, map->Tile(from));
    const Cells path = Find(*map, from, to);
    EXPECT_EQ(lengths.Of(map->Tile(to)), path.size());
    return path;
  };
  const Cells straight{from, {-1, 0, 1}, middle, {1, 0, -1}, to};
  EXPECT_EQ(walk(), straight);

  tile->Preset = rock;
  Cells around = walk();
  EXPECT_EQ(around.size(), 6u);
  EXPECT_EQ(std::count(around.begin(), around.end(), middle), 0);
  tile->Preset = ground;
  EXPECT_EQ(walk(), straight);

  tile->ObstacleCount = 1;
  EXPECT_EQ(walk().size(), 6u);
  tile->ObstacleCount = 0;

  // Never met: no tile may be walked, so no path ends anywhere.
  const std::shared_ptr<TileCondition> movable = map->Settings->Rules->IsMovable;
  map->Settings->Rules->IsMovable = std::make_shared<Not>();
  EXPECT_TRUE(walk().empty());
  map->Settings->Rules->IsMovable = movable;
  EXPECT_EQ(walk(), straight);
}

// One flood gives the length FindPath's path would have from its start to every node, on the
// map's index and through the interfaces alike.
TEST(PathLengths, EqualTheLengthOfEveryPathFromTheStart) {
  const CrowdedMaps maps;
  maps.hex->Tile(Vector3Int{2, -2, 0})->ObstacleCount = 1;
  MapEntity& hex = *maps.hex;
  for (MapEntity* map : {maps.hex.get(), maps.square.get()}) {
    const std::unique_ptr<MapEntityMock> mock = MockOf(*map);
    for (const IMapNode* graph : {static_cast<const IMapNode*>(map), static_cast<const IMapNode*>(mock.get())}) {
      PathLengths lengths;
      for (const auto& [p, from] : map->Tiles) {
        lengths.Flood(*graph, from);
        for (const auto& [q, to] : map->Tiles) {
          SCOPED_TRACE(from->ToString() + " to " + to->ToString());
          ASSERT_EQ(lengths.Of(to), NodePathFinder::FindPath(*graph, from, to).size());
        }
      }
    }
  }
  // No start, no node: nothing to walk.
  PathLengths none;
  none.Flood(hex, nullptr);
  EXPECT_EQ(none.Of(hex.Tile(Vector3Int{0, 0, 0})), 0u);
  none.Flood(hex, hex.Tile(Vector3Int{0, 0, 0}));
  EXPECT_EQ(none.Of(nullptr), 0u);
  // A flood leaves the last path search's tables as they were.
  Find(hex, {-3, 0, 3}, {-2, 0, 2});
  none.Flood(hex, hex.Tile(Vector3Int{2, 1, -3}));
  EXPECT_EQ(NodePathFinder::ScoreG(hex.Tile(Vector3Int{-2, 0, 2})), 1.f);
}
