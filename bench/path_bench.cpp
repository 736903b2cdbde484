// Path search on the game's battlefield, empty and with ten units a side: single queries from
// every tile to every tile, beside the Boost Graph Library's A* on the same graph in each of its
// forms (the library's maps or our own; stopping at the goal or searching the whole graph).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <boost/graph/adjacency_list.hpp>
#include <boost/graph/astar_search.hpp>
#include <cstdio>
#include <functional>
#include <limits>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "BenchSummary.h"
#include "engine/data/Assets.h"
#include "tilemap/Hex.h"
#include "tilemap/MapEntity.h"
#include "tilemap/MapSettingsLoader.h"
#include "tilemap/NodePathFinder.h"

using engine::Vector3Int;
using namespace tilemap;

namespace {

constexpr int kUnitsASide = 10;

// The game's battlefield; with units, ten tiles of each side are taken, every other one of the
// side's tiles in the map's order.
std::unique_ptr<MapEntity> Battlefield(bool units) {
  engine::Assets::SetRoot(std::string(FERNGATE_SOURCE_DIR) + "/content");
  auto map = std::make_unique<MapEntity>(LoadMapSettings("maps/Battlefield.json"), nullptr);
  if (!units) return map;
  // `seen` counts a side's tiles and `placed` the ones taken. The post-increment takes the side's
  // tiles 0, 2, 4 and so on, so the tenth is tile 18, and a side with fewer than 19 tiles gets
  // fewer than ten units. The order of the tests matters: tiles of no side must not be counted.
  std::map<TEAM, int> seen, placed;
  for (const auto& [p, t] : map->Tiles) {
    if (t->Team == TEAM::NOONE || seen[t->Team]++ % 2 || placed[t->Team] == kUnitsASide) continue;
    t->occupied = true;
    ++placed[t->Team];
  }
  return map;
}

// A tile's place in this list is also its vertex number in Reference, so the graph and the
// benchmarks must both take their order from here. The pointers are valid only while the map
// lives.
std::vector<TileEntity*> TilesOf(const MapEntity& map) {
  std::vector<TileEntity*> out;
  for (const auto& [p, t] : map.Tiles) out.push_back(t);
  return out;
}

// ---- Reference: Boost Graph Library A* over the same walkable graph ----

using Graph = boost::adjacency_list<boost::vecS, boost::vecS, boost::directedS, boost::no_property,
                                    boost::property<boost::edge_weight_t, float>>;
using Vertex = boost::graph_traits<Graph>::vertex_descriptor;

// The map as a Boost graph, with the working arrays of a search, each indexed by vertex number.
// Queries reuse the arrays, so a search's result must be read before the next one starts.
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
      // Only the tile being entered has to be free. A path can therefore start on a taken tile but
      // not cross or end on one.
      for (INode* n : neighbours)
        if (n->Vacant() && !n->GetOccupied()) boost::add_edge(i, index[n], map.Distance(tiles[i], n), graph);
    }
    predecessor.resize(tiles.size());
    distance.resize(tiles.size());
    cost.resize(tiles.size());
    color.resize(tiles.size());
  }
};

// Estimates the remaining cost as the hex distance to the goal, ignoring taken tiles. A* finds
// shortest paths only while this does not exceed the real cost. The library copies the heuristic
// by value, so it points to the positions, which must outlive the search.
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
    // A vertex is examined when it leaves the queue, and its best predecessor is settled by then.
    // Stopping when the goal is first discovered could return a longer path.
    if (u == goal) throw FoundGoal{};
  }
};

// The first two forms run through ReferenceSearch, the last two through OwnMapsSearch.
enum class Form { StopAtGoal, WholeSearch, OwnMaps, OwnMapsStopAtGoal };
void ReferenceSearch(Reference& r, Vertex from, Vertex to, bool stopAtGoal);

template <class Visitor>
void OwnMapsSearch(Reference& r, Vertex from, Vertex to, Visitor visitor) {
  const float inf = std::numeric_limits<float>::max();
  const auto index = boost::get(boost::vertex_index, r.graph);
  // The no_init variant leaves the maps as it finds them, so the caller must have reset them and
  // set the start's distance and cost. closed_plus keeps any sum with `inf` at `inf`, so adding to
  // an unreached distance cannot overflow.
  boost::astar_search_no_init(r.graph, from, Heuristic(r.position, to), visitor,
                              boost::make_iterator_property_map(r.predecessor.begin(), index),
                              boost::make_iterator_property_map(r.cost.begin(), index),
                              boost::make_iterator_property_map(r.distance.begin(), index),
                              boost::get(boost::edge_weight, r.graph),
                              boost::make_iterator_property_map(r.color.begin(), index), index, std::less<float>(),
                              boost::closed_plus<float>(inf), inf, 0.f);
}

std::vector<Vertex> ReferencePath(Reference& r, Vertex from, Vertex to, Form form) {
  if (form == Form::OwnMaps || form == Form::OwnMapsStopAtGoal) {
    // Our own maps, set up per query, so that the library allocates only its heap's index.
    const float inf = std::numeric_limits<float>::max();
    // A vertex that is its own predecessor counts as not reached, and white means not yet
    // discovered. The reset touches every vertex and is part of the query's timed cost.
    for (Vertex v = 0; v < r.predecessor.size(); ++v) {
      r.predecessor[v] = v;
      r.distance[v] = r.cost[v] = inf;
      r.color[v] = boost::white_color;
    }
    // Without a zero here every sum would stay at `inf`, no edge would improve a distance, and
    // nothing beyond the start would be reached.
    r.distance[from] = 0.f;
    r.cost[from] = Heuristic(r.position, to)(from);
    if (form == Form::OwnMaps) {
      OwnMapsSearch(r, from, to, boost::default_astar_visitor());
    } else {
      // The exception is the normal way out. The search writes through iterators into the arrays
      // of `r`, so the predecessors found so far survive it.
      try {
        OwnMapsSearch(r, from, to, StopAtGoal(to));
      } catch (const FoundGoal&) {
      }
    }
  } else {
    ReferenceSearch(r, from, to, form == Form::StopAtGoal);
  }
  std::vector<Vertex> path;
  // The start is its own predecessor too, hence the separate test for a query from a tile to
  // itself.
  if (to != from && r.predecessor[to] == to) return {from};  // not reached
  // Walks back from the goal, then reverses. With predecessor[7] = 5 and predecessor[5] = 3, a
  // query from 3 to 7 collects 7, 5, 3 and returns 3, 5, 7, both ends included.
  for (Vertex v = to; v != from; v = r.predecessor[v]) path.push_back(v);
  path.push_back(from);
  std::reverse(path.begin(), path.end());
  return path;
}

void ReferenceSearch(Reference& r, Vertex from, Vertex to, bool stopAtGoal) {
  // Only the predecessor and distance maps are ours. The library allocates its own cost and colour
  // maps on each call and initialises all four, so no reset is needed before it.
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

void OurQueries(benchmark::State& state, bool units) {
  const auto map = Battlefield(units);
  const auto tiles = TilesOf(*map);
  const std::size_t n = tiles.size();
  std::size_t k = 0;
  for (auto _ : state) {
    // k counts through all n * n ordered pairs, a tile to itself included: with n = 100, k = 205
    // is the query from tile 2 to tile 5.
    benchmark::DoNotOptimize(NodePathFinder::FindPath(*map, tiles[k / n], tiles[k % n]));
    if (++k == n * n) k = 0;
  }
  state.counters["tiles"] = static_cast<double>(n);
}
BENCHMARK_CAPTURE(OurQueries, empty, false);
BENCHMARK_CAPTURE(OurQueries, units, true);

void BoostQueries(benchmark::State& state, bool units, Form form) {
  const auto map = Battlefield(units);
  Reference r(*map);
  const std::size_t n = boost::num_vertices(r.graph);
  // Both searches find shortest paths: their lengths must agree on every pair (ties may differ).
  const auto tiles = TilesOf(*map);
  double same = 0;
  // Runs before the timed loop, so the comparison does not enter the measured time. Each pair
  // whose paths have equally many tiles adds 1.
  for (std::size_t a = 0; a < n; ++a)
    for (std::size_t b = 0; b < n; ++b)
      same += ReferencePath(r, a, b, form).size() == NodePathFinder::FindPath(*map, tiles[a], tiles[b]).size();
  // Exactly 1.0 when every pair agrees, since a whole number is divided by itself; one mismatch
  // brings it below. The summary relies on this when it tests for equality.
  state.counters["same_length"] = same / static_cast<double>(n * n);
  std::size_t k = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(ReferencePath(r, k / n, k % n, form));
    if (++k == n * n) k = 0;
  }
}
// The second argument becomes part of the benchmark's name, here BoostQueries/empty/StopAtGoal.
// main builds the same names from strings and passes over those it cannot find, so a renamed case
// drops out of the summary unnoticed.
BENCHMARK_CAPTURE(BoostQueries, empty/StopAtGoal, false, Form::StopAtGoal);
BENCHMARK_CAPTURE(BoostQueries, empty/WholeSearch, false, Form::WholeSearch);
BENCHMARK_CAPTURE(BoostQueries, empty/OwnMaps, false, Form::OwnMaps);
BENCHMARK_CAPTURE(BoostQueries, empty/OwnMapsStopAtGoal, false, Form::OwnMapsStopAtGoal);
BENCHMARK_CAPTURE(BoostQueries, units/StopAtGoal, true, Form::StopAtGoal);
BENCHMARK_CAPTURE(BoostQueries, units/WholeSearch, true, Form::WholeSearch);
BENCHMARK_CAPTURE(BoostQueries, units/OwnMaps, true, Form::OwnMaps);
BENCHMARK_CAPTURE(BoostQueries, units/OwnMapsStopAtGoal, true, Form::OwnMapsStopAtGoal);

// ---- Summary ----

// Keeps the fastest of repeated runs of each benchmark (the least disturbed by other load) and
// whether the reference agreed on the lengths.
class Summary : public benchmark::ConsoleReporter {
 public:
  std::map<std::string, double> ns;
  std::map<std::string, double> sameLength;
  void ReportRuns(const std::vector<Run>& runs) override {
    ConsoleReporter::ReportRuns(runs);
    for (const Run& r : runs) {
      // Leaves out the mean, median and other aggregate rows that repetitions add, and runs that
      // ended in an error.
      if (r.run_type != Run::RT_Iteration || r.error_occurred) continue;
      const double t = r.GetAdjustedRealTime();  // nanoseconds: the default unit
      // The name without any repetition suffix, so repeated runs fall under one key.
      const std::string& name = r.run_name.function_name;
      const auto it = ns.find(name);
      if (it == ns.end() || t < it->second) ns[name] = t;
      const auto c = r.counters.find("same_length");
      if (c != r.counters.end()) sameLength[name] = c->second.value;
    }
  }
};

}  // namespace

int main(int argc, char** argv) {
  Summary summary;
  if (!RunWithSummary(argc, argv, summary, "Path search on the game's battlefield, every tile to every tile:")) return 1;
  for (const char* field : {"empty", "units"}) {
    const auto ours = summary.ns.find(std::string("OurQueries/") + field);
    // The command line may have filtered this benchmark out; without our own time there is nothing
    // to compare.
    if (ours == summary.ns.end()) continue;
    std::string fastest;
    double reference = 0;
    bool agree = true;
    for (const char* form : {"StopAtGoal", "WholeSearch", "OwnMaps", "OwnMapsStopAtGoal"}) {
      const std::string name = std::string("BoostQueries/") + field + "/" + form;
      const auto it = summary.ns.find(name);
      if (it == summary.ns.end()) continue;
      // Zero stands for no reference time yet. The fastest form is kept, so the ratio below is
      // against the library at its best: 1500 ns beside our 250 ns prints as 6.0x.
      if (reference == 0 || it->second < reference) {
        reference = it->second;
        fastest = form;
      }
      // One disagreeing form is enough to print NO. Forms that were not run have no say.
      agree = agree && summary.sameLength[name] == 1.0;
    }
    const bool units = std::string(field) == "units";
    std::printf("  %s: one query %.0f ns%s\n", units ? "ten units a side" : "empty", ours->second,
                units ? " (target under 300 ns)" : "");
    if (reference > 0)
      std::printf("    Boost astar_search, fastest form (%s): %.0f ns; ours is %.1fx faster%s; same path lengths: %s\n",
                  fastest.c_str(), reference, reference / ours->second, units ? " (target at least 5x)" : "",
                  agree ? "yes" : "NO");
  }
  return 0;
}
