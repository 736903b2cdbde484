// Path search on a battlefield-sized field: single queries, the fight-start frame, and a
// reference A* from the Boost Graph Library on the same graph.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <boost/graph/adjacency_list.hpp>
#include <boost/graph/astar_search.hpp>
#include <chrono>
#include <cstdio>
#include <functional>
#include <limits>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "tilemap/Hex.h"
#include "tilemap/MapEntity.h"
#include "tilemap/NodePathFinder.h"

using engine::Vector3Int;
using namespace tilemap;

namespace {

constexpr int kColumns = 10, kRows = 6;  // 60 tiles

// A flat-hexagon field of 10 columns by 6 rows on x-z, edge 1, the way battle maps are laid out.
std::shared_ptr<MapSettings> Battlefield() {
  auto s = std::make_shared<MapSettings>();
  s->Type = GridType::HexFlat;
  auto rock = std::make_shared<TileTag>();
  s->Rules = std::make_shared<MapRules>();
  s->Rules->IsFriendTile = std::make_shared<Not>();
  s->Rules->IsEnemyTile = std::make_shared<Not>();
  s->Rules->IsMovable = std::make_shared<Not>(std::make_shared<HaveTag>(rock));
  s->Presets = {{"地", "G", {}, "", 0.f, {}}, {"石", "R", {}, "", 0.f, {rock}}};
  for (int col = 0; col < kColumns; ++col)
    for (int row = 0; row < kRows; ++row) {
      const int x = col, y = row - col / 2;
      s->Tiles.push_back({{x, y, -x - y}, "G", 0, std::vector<float>(6)});
    }
  return s;
}

std::vector<TileEntity*> TilesOf(const MapEntity& map) {
  std::vector<TileEntity*> out;
  for (const auto& [p, t] : map.Tiles) out.push_back(t);
  return out;
}

// ---- Reference: Boost Graph Library A* over the same walkable graph ----

using Graph = boost::adjacency_list<boost::vecS, boost::vecS, boost::directedS, boost::no_property,
                                    boost::property<boost::edge_weight_t, float>>;
using Vertex = boost::graph_traits<Graph>::vertex_descriptor;

struct Reference {
  Graph graph;
  std::vector<Vector3Int> position;
  std::vector<Vertex> predecessor;
  std::vector<float> distance;
  std::vector<float> cost;
  std::vector<boost::default_color_type> color;

  explicit Reference(const MapEntity& map) : graph(map.Tiles.Count()) {
    const auto tiles = TilesOf(map);
    std::map<const INode*, Vertex> index;
    for (std::size_t i = 0; i < tiles.size(); ++i) {
      index[tiles[i]] = i;
      position.push_back(tiles[i]->Position());
    }
    std::vector<INode*> neighbours;
    for (std::size_t i = 0; i < tiles.size(); ++i) {
      map.NeighborsMovable(tiles[i], neighbours);
      for (INode* n : neighbours)
        if (n->Vacant() && !n->GetOccupied()) boost::add_edge(i, index[n], map.Distance(tiles[i], n), graph);
    }
    predecessor.resize(tiles.size());
    distance.resize(tiles.size());
    cost.resize(tiles.size());
    color.resize(tiles.size());
  }
};

struct Heuristic : boost::astar_heuristic<Graph, float> {
  const std::vector<Vector3Int>* position;
  Vertex goal;
  Heuristic(const std::vector<Vector3Int>& p, Vertex g) : position(&p), goal(g) {}
  float operator()(Vertex v) const { return Hex::Distance((*position)[v], (*position)[goal]); }
};

struct FoundGoal {};

// The library's own way to stop at the goal: a visitor that throws when the goal is examined.
struct StopAtGoal : boost::default_astar_visitor {
  Vertex goal;
  explicit StopAtGoal(Vertex g) : goal(g) {}
  void examine_vertex(Vertex u, const Graph&) const {
    if (u == goal) throw FoundGoal{};
  }
};

enum class Form { StopAtGoal, WholeSearch, OwnMaps };
void ReferenceSearch(Reference& r, Vertex from, Vertex to, bool stopAtGoal);

std::vector<Vertex> ReferencePath(Reference& r, Vertex from, Vertex to, Form form) {
  if (form == Form::OwnMaps) {
    // Our own maps, set up per query, so that the library allocates only its heap's index.
    const float inf = std::numeric_limits<float>::max();
    for (Vertex v = 0; v < r.predecessor.size(); ++v) {
      r.predecessor[v] = v;
      r.distance[v] = r.cost[v] = inf;
      r.color[v] = boost::white_color;
    }
    r.distance[from] = 0.f;
    r.cost[from] = Heuristic(r.position, to)(from);
    const auto index = boost::get(boost::vertex_index, r.graph);
    boost::astar_search_no_init(r.graph, from, Heuristic(r.position, to), boost::default_astar_visitor(),
                                boost::make_iterator_property_map(r.predecessor.begin(), index),
                                boost::make_iterator_property_map(r.cost.begin(), index),
                                boost::make_iterator_property_map(r.distance.begin(), index),
                                boost::get(boost::edge_weight, r.graph),
                                boost::make_iterator_property_map(r.color.begin(), index), index, std::less<float>(),
                                boost::closed_plus<float>(inf), inf, 0.f);
  } else {
    ReferenceSearch(r, from, to, form == Form::StopAtGoal);
  }
  std::vector<Vertex> path;
  if (to != from && r.predecessor[to] == to) return {from};  // not reached
  for (Vertex v = to; v != from; v = r.predecessor[v]) path.push_back(v);
  path.push_back(from);
  std::reverse(path.begin(), path.end());
  return path;
}

void ReferenceSearch(Reference& r, Vertex from, Vertex to, bool stopAtGoal) {
  auto params = boost::predecessor_map(boost::make_iterator_property_map(
                                           r.predecessor.begin(), boost::get(boost::vertex_index, r.graph)))
                    .distance_map(boost::make_iterator_property_map(r.distance.begin(),
                                                                    boost::get(boost::vertex_index, r.graph)));
  if (stopAtGoal) {
    try {
      boost::astar_search(r.graph, from, Heuristic(r.position, to), params.visitor(StopAtGoal(to)));
    } catch (const FoundGoal&) {
    }
  } else {
    boost::astar_search(r.graph, from, Heuristic(r.position, to), params.visitor(boost::default_astar_visitor()));
  }
}

// ---- Single queries, every tile to every tile ----

void BM_FindPath(benchmark::State& state) {
  MapEntity map(Battlefield(), nullptr);
  const auto tiles = TilesOf(map);
  const std::size_t n = tiles.size();
  std::size_t k = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(NodePathFinder::FindPath(map, tiles[k / n], tiles[k % n]));
    if (++k == n * n) k = 0;
  }
  state.counters["tiles"] = static_cast<double>(n);
}
BENCHMARK(BM_FindPath);

// The same into a reused list, as a caller that only ranks paths by length can do.
void BM_FindPathReusedList(benchmark::State& state) {
  MapEntity map(Battlefield(), nullptr);
  const auto tiles = TilesOf(map);
  const std::size_t n = tiles.size();
  std::vector<INode*> path;
  std::size_t k = 0;
  for (auto _ : state) {
    NodePathFinder::FindPath(map, tiles[k / n], tiles[k % n], path);
    benchmark::DoNotOptimize(path.data());
    if (++k == n * n) k = 0;
  }
}
BENCHMARK(BM_FindPathReusedList);

void BoostQueries(benchmark::State& state, Form form) {
  MapEntity map(Battlefield(), nullptr);
  Reference r(map);
  const std::size_t n = boost::num_vertices(r.graph);
  // Both searches find shortest paths: their lengths must agree on every pair (ties may differ).
  const auto tiles = TilesOf(map);
  double same = 0;
  for (std::size_t a = 0; a < n; ++a)
    for (std::size_t b = 0; b < n; ++b)
      same += ReferencePath(r, a, b, form).size() == NodePathFinder::FindPath(map, tiles[a], tiles[b]).size();
  state.counters["same_length"] = same / static_cast<double>(n * n);
  std::size_t k = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(ReferencePath(r, k / n, k % n, form));
    if (++k == n * n) k = 0;
  }
}
void BM_BoostAStarStopAtGoal(benchmark::State& state) { BoostQueries(state, Form::StopAtGoal); }
void BM_BoostAStarWholeSearch(benchmark::State& state) { BoostQueries(state, Form::WholeSearch); }
void BM_BoostAStarOwnMaps(benchmark::State& state) { BoostQueries(state, Form::OwnMaps); }
BENCHMARK(BM_BoostAStarStopAtGoal);
BENCHMARK(BM_BoostAStarWholeSearch);
BENCHMARK(BM_BoostAStarOwnMaps);

// ---- The fight-start frame: every unit of both sides re-plans its chase ----

struct Unit {
  TileEntity* tile;
  bool enemy;
};

// 12 units a side on the first three and last three columns; every unit has the given range.
struct Fight {
  MapEntity map{Battlefield(), nullptr};
  std::vector<Unit> units;

  Fight() {
    for (int side = 0; side < 2; ++side) {
      int placed = 0;
      for (int c = 0; c < 3 && placed < 12; ++c)
        for (int row = 0; row < kRows && placed < 12; ++row) {
          if ((c * kRows + row) % 3 == 2) continue;  // leave every third tile free
          const int col = side == 0 ? c : kColumns - 1 - c;
          const int x = col, y = row - col / 2;
          TileEntity* t = map.Tile(Vector3Int{x, y, -x - y});
          t->occupied = true;
          units.push_back({t, side == 1});
          ++placed;
        }
    }
  }
};

// One unit's chase search: nearest enemy first; the free tiles within range around it ranked by
// path length (paths of one node are unreachable); then the walk to the best tile.
int Replan(MapEntity& map, const std::vector<Unit>& units, const Unit& self, float range, std::vector<INode*>& path,
           long& searches) {
  std::vector<const Unit*> candidates;
  for (const Unit& u : units)
    if (u.enemy != self.enemy) candidates.push_back(&u);
  std::stable_sort(candidates.begin(), candidates.end(), [&](const Unit* a, const Unit* b) {
    return (a->tile->WorldPos - self.tile->WorldPos).magnitude() < (b->tile->WorldPos - self.tile->WorldPos).magnitude();
  });
  for (const Unit* target : candidates) {
    if (map.Distance(self.tile, target->tile) <= range) return 1;
    TileEntity* best = nullptr;
    std::size_t bestLength = 0;
    for (TileEntity* goal : map.AreaTilesEmpty(target->tile->Position(), range)) {
      NodePathFinder::FindPath(map, self.tile, goal, path);
      ++searches;
      if (path.size() > 1 && (!best || path.size() < bestLength)) {
        best = goal;
        bestLength = path.size();
      }
    }
    if (best) {
      ++searches;
      return static_cast<int>(map.PathTileToTilePoints(self.tile, best).size());
    }
  }
  return 0;
}

void BM_FightStartFrame(benchmark::State& state) {
  Fight fight;
  const float range = static_cast<float>(state.range(0));
  std::vector<INode*> path;
  long searches = 0;
  for (auto _ : state) {
    int total = 0;
    searches = 0;
    for (const Unit& u : fight.units) total += Replan(fight.map, fight.units, u, range, path, searches);
    benchmark::DoNotOptimize(total);
  }
  state.counters["units"] = static_cast<double>(fight.units.size());
  state.counters["searches"] = static_cast<double>(searches);
}
BENCHMARK(BM_FightStartFrame)->Arg(1)->Arg(2)->Arg(3)->Unit(benchmark::kMicrosecond);

// ---- Summary ----

class Summary : public benchmark::ConsoleReporter {
 public:
  std::map<std::string, double> ns;
  std::map<std::string, double> searches;
  void ReportRuns(const std::vector<Run>& runs) override {
    ConsoleReporter::ReportRuns(runs);
    for (const Run& r : runs) {
      if (r.run_type != Run::RT_Iteration) continue;
      const double toNs = r.time_unit == benchmark::kMicrosecond ? 1e3 : (r.time_unit == benchmark::kMillisecond ? 1e6 : 1);
      // The fastest of repeated runs: the least disturbed by other load on the machine.
      const double t = r.GetAdjustedRealTime() * toNs;
      const auto it = ns.find(r.benchmark_name());
      if (it == ns.end() || t < it->second) ns[r.benchmark_name()] = t;
      const auto c = r.counters.find("searches");
      if (c != r.counters.end()) searches[r.benchmark_name()] = c->second;
    }
  }
};

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  Summary summary;
  benchmark::RunSpecifiedBenchmarks(&summary);
  benchmark::Shutdown();

  const auto get = [&](const char* name) {
    const auto it = summary.ns.find(name);
    return it == summary.ns.end() ? 0.0 : it->second;
  };
  const double ours = get("BM_FindPath");
  if (ours <= 0) return 0;
  double reference = 0;
  for (const char* name : {"BM_BoostAStarStopAtGoal", "BM_BoostAStarWholeSearch", "BM_BoostAStarOwnMaps"}) {
    const double t = get(name);
    if (t > 0 && (reference == 0 || t < reference)) reference = t;
  }
  std::printf("\nPath search on %d tiles, every tile to every tile:\n", kColumns * kRows);
#ifndef NDEBUG
  std::printf("  (an unoptimised build: measure in a Release build)\n");
#endif
  std::printf("  one query: %.0f ns (target under 2000 ns)\n", ours);
  if (reference > 0)
    std::printf("  Boost astar_search, fastest of its three forms: %.0f ns; ours is %.1fx faster (target 3x)\n",
                reference, reference / ours);
  for (int range = 1; range <= 3; ++range) {
    const std::string name = "BM_FightStartFrame/" + std::to_string(range);
    const double frame = get(name.c_str());
    if (frame > 0)
      std::printf("  fight-start frame, 24 units of range %d, %.0f searches: %.1f us (target under 1000 us)\n", range,
                  summary.searches[name], frame / 1e3);
  }
  return 0;
}
