/*
 * Times hex map queries: tile lookup by coordinate and by world point, area searches, and the bare
 * coordinate-to-world conversion. Field builds a synthetic map and Queries a list of coordinates
 * for it, both outside the timed loops. The two coordinate benchmarks share field sizes and query
 * lists, so their difference is that of the lookup path. One area benchmark loads real map content
 * instead and is skipped when that fails.
 */
#include <benchmark/benchmark.h>

#include <memory>
#include <random>
#include <vector>

#include "tilemap/Hex.h"
#include "tilemap/HexFlat.h"
#include "engine/data/Assets.h"
#include "tilemap/MapEntity.h"
#include "tilemap/MapSettingsLoader.h"

using engine::Vector3;
using engine::Vector3Int;
using namespace tilemap;

namespace {

// A round flat-hexagon field of the given radius on x-z, edge 1.
std::shared_ptr<MapSettings> Field(int radius) {
  auto s = std::make_shared<MapSettings>();
  s->Type = GridType::HexFlat;
  s->Rules = std::make_shared<MapRules>();
  s->Rules->IsFriendTile = std::make_shared<Not>();
  s->Rules->IsEnemyTile = std::make_shared<Not>();
  s->Presets = {{"g", "G", {}, "", 0.f, {}}};
  // Each tile names "G", which matches the second field of the single preset above.
  for (Vector3Int p : Hex::Area({0, 0, 0}, static_cast<float>(radius))) s->Tiles.push_back({p, "G", 0, {}});
  return s;
}

std::vector<Vector3Int> Queries(int radius) {
  // A fixed seed gives the dense and the dictionary benchmark the same queries for a given radius.
  std::mt19937 rng(1);
  std::vector<Vector3Int> out;
  const auto area = Hex::Area({0, 0, 0}, static_cast<float>(radius + 2));  // some off the grid
  // The count is a power of two so that callers can wrap with a mask: 4096 & 4095 is 0. Change
  // both together.
  for (int i = 0; i < 4096; ++i) out.push_back(area[rng() % area.size()]);
  return out;
}

// Coordinate to tile through the map's dense index.
void BM_TileByCoordinateDense(benchmark::State& state) {
  const int radius = static_cast<int>(state.range(0));
  MapEntity map(Field(radius), nullptr);
  const auto q = Queries(radius);
  std::size_t i = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(map.Tile(q[i++ & 4095]));
  }
  state.counters["tiles"] = static_cast<double>(map.Tiles.Count());
}
BENCHMARK(BM_TileByCoordinateDense)->Arg(4)->Arg(16)->Arg(64)->Arg(256);

// The same lookups through the ordered dictionary's hash index.
void BM_TileByCoordinateDictionary(benchmark::State& state) {
  const int radius = static_cast<int>(state.range(0));
  MapEntity map(Field(radius), nullptr);
  const auto q = Queries(radius);
  std::size_t i = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(map.Tiles.Get(q[i++ & 4095]));
  }
  state.counters["tiles"] = static_cast<double>(map.Tiles.Count());
}
BENCHMARK(BM_TileByCoordinateDictionary)->Arg(4)->Arg(16)->Arg(64)->Arg(256);

// World point to tile: the conversion plus the lookup.
void BM_TileByWorldPoint(benchmark::State& state) {
  MapEntity map(Field(16), nullptr);
  std::mt19937 rng(2);
  // The square is wider than the field, which ends near x 16 * 1.5 + 1 = 25, so some points fall
  // off the map.
  std::uniform_real_distribution<float> u(-30.f, 30.f);
  std::vector<Vector3> points;
  for (int i = 0; i < 4096; ++i) points.push_back({u(rng), 0.f, u(rng)});
  std::size_t i = 0;
  for (auto _ : state) benchmark::DoNotOptimize(map.Tile(points[i++ & 4095]));
}
BENCHMARK(BM_TileByWorldPoint);

void BM_AreaTiles(benchmark::State& state) {
  MapEntity map(Field(16), nullptr);
  // The centre is 2 steps from the origin, so even range 6 reaches only 8 and stays inside the
  // radius 16 field.
  for (auto _ : state) benchmark::DoNotOptimize(map.AreaTiles({1, -2, 1}, static_cast<float>(state.range(0))));
}
BENCHMARK(BM_AreaTiles)->Arg(1)->Arg(3)->Arg(6);

// Range 5 on the battlefield content, from the friendly, middle and enemy sides in turn; the
// target is under 1 us a query.
void BM_BattlefieldAreaRange5(benchmark::State& state) {
  engine::Assets::SetRoot(FERNGATE_SOURCE_DIR "/content");
  auto settings = LoadMapSettings("maps/Battlefield.json");
  if (!settings) {
    state.SkipWithError("maps/Battlefield.json did not load");
    return;
  }
  MapEntity map(settings, nullptr);
  // Cube coordinates, whose three parts sum to zero, as in -5 + 1 + 4.
  const Vector3Int origins[] = {{-5, 1, 4}, {-2, 1, 1}, {2, -3, 1}};
  std::size_t i = 0, found = 0;
  for (auto _ : state) {
    auto tiles = map.AreaTiles(origins[i++ % 3], 5.f);
    found += tiles.size();
    benchmark::DoNotOptimize(tiles);
  }
  // The average number of tiles a query returned, over the three origins.
  state.counters["tiles"] = static_cast<double>(found) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_BattlefieldAreaRange5);

void BM_ToWorld(benchmark::State& state) {
  int k = 0;
  for (auto _ : state) {
    // The third part is made from the other two to keep the sum at zero: k = 40 gives (40, -8,
    // -32).
    benchmark::DoNotOptimize(HexFlat::ToWorld({k & 63, -(k & 31), (k & 31) - (k & 63)}, GridAxis::XZ, 1.f));
    ++k;
  }
}
BENCHMARK(BM_ToWorld);

}  // namespace
