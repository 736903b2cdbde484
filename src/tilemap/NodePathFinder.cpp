#include "tilemap/NodePathFinder.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <memory>

#include "tilemap/GridTypes.h"
#include "tilemap/Hex.h"
#include "tilemap/Log.h"
#include "tilemap/MapSearchLinks.h"
#include "tilemap/NodeNumbers.h"
#include "tilemap/TileEntity.h"

namespace tilemap {

using engine::Vector3Int;

namespace {

// ScoreG, ScoreF and CameFrom by node index: slot i is scored when its stamp is the search's
// generation, so a new search clears them without touching them.
class ScoreTables {
 public:
  struct Entry {
    std::uint32_t stamp = 0;
    int from = -1;
    float g = 0.f, f = 0.f;
    bool open = false;
  };

  // A new generation, with room for count nodes (more grow as they are scored).
  void Begin(std::size_t count) {
    if (entries_.size() < count) entries_.resize(count);
    if (++generation_ == 0) {
      for (Entry& e : entries_) e.stamp = 0;
      generation_ = 1;
    }
  }

  std::uint32_t Generation() const { return generation_; }
  bool Has(std::size_t i) const { return i < entries_.size() && entries_[i].stamp == generation_; }
  const Entry& At(std::size_t i) const { return entries_[i]; }
  // Valid until a Score beyond the count given to Begin.
  Entry* Entries() { return entries_.data(); }
  void Score(int i, float g, float f, int from) {
    const auto u = static_cast<std::size_t>(i);
    if (u >= entries_.size()) entries_.resize(std::max(u + 1, entries_.size() * 2));
    entries_[u] = {generation_, from, g, f, true};
  }

 private:
  std::vector<Entry> entries_;
  std::uint32_t generation_ = 0;
};

// Asks the tile's movable rule and keeps its answer for the rule and kind it was given for.
[[gnu::noinline]] bool AskRule(MapSearchLinks::RuleAnswer& known, const std::shared_ptr<TileCondition>& rule,
                               const TileEntity& t) {
  known = {rule, t.Preset, rule->IsMet(t)};
  return known.met;
}

// TileEntity::Vacant, with the movable rule's answer kept for the tile's rule and kind: the
// rules only read the tile's kind, and a search meets the same tiles over and over. The links
// keep an answer for each of their tiles (UsableLinks).
bool LinkedVacant(const MapSearchLinks& links, std::size_t i) {
  const TileEntity* t = links.tiles[i];
  if (!t->Data || !t->Rules || !t->Rules->IsMovable) return true;
  const std::shared_ptr<TileCondition>& rule = t->Rules->IsMovable;
  MapSearchLinks::RuleAnswer& known = links.answers[i];
  const bool met = known.rule == rule && known.kind == t->Preset ? known.met : AskRule(known, rule, *t);
  return met && t->ObstacleCount == 0;
}

// The estimate of a linked graph: the links' distance through its pointer, or the hexagon
// distance itself, which the compiler can inline.
struct LinkedDistance {
  float (*distance)(Vector3Int, Vector3Int) = nullptr;
  float operator()(Vector3Int a, Vector3Int b) const { return distance(a, b); }
};
struct HexDistance {
  float operator()(Vector3Int a, Vector3Int b) const { return Hex::Distance(a, b); }
};

// A graph that keeps its nodes by index, walked through its links: neighbours and step lengths
// are read from arrays and calls bind without dispatch. Tile conditions only read the tile, so
// a tile's passage is asked once a search.
template <class Measure>
class LinkedGraph {
 public:
  // Every index is below the links' count, which the tables are given when a search begins.
  static constexpr bool kSized = true;
  LinkedGraph(const MapSearchLinks& links, int goal, Measure measure = {})
      : links_(links),
        goal_(goal >= 0 ? links.positions[static_cast<std::size_t>(goal)] : Vector3Int{}),
        measure_(measure) {}

  INode* Node(int i) const { return links_.tiles[static_cast<std::size_t>(i)]; }
  float Estimate(int i) const { return measure_(links_.positions[static_cast<std::size_t>(i)], goal_); }
  bool Enterable(int i) const {
    // The flag first: it spares the rules of every tile a unit holds.
    const auto u = static_cast<std::size_t>(i);
    return !links_.tiles[u]->occupied && LinkedVacant(links_, u);
  }
  // visit(neighbour, step) for every neighbour through an open side, in neighbour order.
  template <class Visit>
  void Steps(int i, Visit&& visit) const {
    const auto u = static_cast<std::size_t>(i);
    const TileEntity* node = links_.tiles[u];
    if (!node->Data) return;
    // Locals, so that visit's calls into the tile rules do not make them be read again.
    const float* heights = node->Data->SideHeight.data();
    const std::size_t sides = links_.sides;
    const std::size_t raisable = std::min(sides, node->Data->SideHeight.size());
    const int* next = links_.next.data() + u * sides;
    const float* step = links_.step.data() + u * sides;
    for (std::size_t k = 0; k < sides; ++k) {
      if (next[k] < 0 || (k < raisable && heights[k] > 0.f)) continue;
      visit(next[k], step[k]);
    }
  }

 private:
  const MapSearchLinks& links_;
  Vector3Int goal_;
  Measure measure_;
};

// Any graph, through the interfaces: nodes are numbered as they are met.
class InterfaceGraph {
 public:
  static constexpr bool kSized = false;
  InterfaceGraph(const IMapNode& map, NodeNumbers& numbers, const INode* goal, std::vector<INode*>& neighbours)
      : map_(map), numbers_(numbers), goal_(goal), neighbours_(neighbours) {}

  INode* Node(int i) const { return numbers_.nodes[static_cast<std::size_t>(i)]; }
  float Estimate(int i) const { return map_.Distance(Node(i), goal_); }
  bool Enterable(int i) const {
    const INode* n = Node(i);
    return n->Vacant() && !n->GetOccupied();
  }
  template <class Visit>
  void Steps(int i, Visit&& visit) {
    INode* node = Node(i);
    map_.NeighborsMovable(node, neighbours_);
    for (INode* n : neighbours_)
      if (n) visit(numbers_.Number(n), map_.Distance(node, n));
  }

 private:
  const IMapNode& map_;
  NodeNumbers& numbers_;
  const INode* goal_;
  std::vector<INode*>& neighbours_;
};

// Everything a search reuses from the last one.
struct SearchState {
  ScoreTables tables;
  NodeNumbers numbers;
  // The links the last search walked (kept alive so that the tables can still be read); none
  // when it numbered the nodes itself.
  std::shared_ptr<const MapSearchLinks> links;
  // The open list in the order its nodes entered it, each with its score.
  struct Open {
    float f;
    int node;
  };
  std::vector<Open> open;
  std::vector<INode*> neighbours;
};

SearchState& Shared() {
  static SearchState state;
  return state;
}

// The A* over node indexes. A node's passage is asked when it is first met; a node already
// scored (open or expanded) is improved in place, never queued again.
template <class Graph>
void Search(Graph& graph, int start, int finish, std::vector<INode*>& result) {
  SearchState& state = Shared();
  ScoreTables& t = state.tables;
  std::vector<SearchState::Open>& open = state.open;
  const std::uint32_t generation = t.Generation();

  t.Score(start, 0.f, graph.Estimate(start), -1);
  // Held in a local: stores through it cannot move it. A graph numbered as it is met grows the
  // table when it scores a node, and takes it again then.
  ScoreTables::Entry* e = t.Entries();
  open.push_back({e[start].f, start});
  while (!open.empty()) {
    // Strictly smaller only: the earliest of equal scores wins.
    const SearchState::Open* entries = open.data();
    const std::size_t count = open.size();
    std::size_t best = 0;
    float bestF = entries[0].f;
    for (std::size_t i = 1; i < count; ++i) {
      if (entries[i].f < bestF) {
        bestF = entries[i].f;
        best = i;
      }
    }
    const int current = entries[best].node;
    if (current == finish) break;
    open.erase(open.begin() + static_cast<std::ptrdiff_t>(best));
    ScoreTables::Entry& here = e[current];
    here.open = false;

    const float gCurrent = here.g;
    graph.Steps(current, [&](int m, float step) {
      const auto mu = static_cast<std::size_t>(m);
      if (!(Graph::kSized ? e[mu].stamp == generation : t.Has(mu))) {
        if (!graph.Enterable(m)) return;
        const float g = gCurrent + step;
        const float f = g + graph.Estimate(m);
        if constexpr (Graph::kSized) {
          e[mu] = {generation, current, g, f, true};
        } else {
          t.Score(m, g, f, current);
          e = t.Entries();
        }
        open.push_back({f, m});
        return;
      }
      ScoreTables::Entry& known = e[mu];
      const float g = gCurrent + step;
      if (g < known.g) {
        known.from = current;
        known.g = g;
        known.f = g + graph.Estimate(m);
        if (known.open)
          for (SearchState::Open& o : open)
            if (o.node == m) {
              o.f = known.f;
              break;
            }
      }
    });
  }

  // Back from the finish along CameFrom, then the start; sized first, so filled in one allocation.
  const auto chain = [&](auto&& each) {
    for (int i = finish; t.Has(static_cast<std::size_t>(i)) && t.At(static_cast<std::size_t>(i)).from >= 0;
         i = t.At(static_cast<std::size_t>(i)).from)
      each(i);
  };
  std::size_t count = 1;
  chain([&](int) { ++count; });
  result.resize(count);
  chain([&](int i) { result[--count] = graph.Node(i); });
  result[0] = graph.Node(start);
}

// Breadth-first from start by the search's rule of passage: steps[i] becomes the number of steps
// to node i, -1 where it was never met and -2 where it cannot be entered.
template <class Graph>
void FloodSteps(Graph& graph, int start, std::vector<int>& steps, std::vector<int>& queue) {
  if (static_cast<std::size_t>(start) >= steps.size()) steps.resize(static_cast<std::size_t>(start) + 1, -1);
  steps[static_cast<std::size_t>(start)] = 0;
  queue.assign(1, start);
  for (std::size_t head = 0; head < queue.size(); ++head) {
    const int current = queue[head];
    const int next = steps[static_cast<std::size_t>(current)] + 1;
    graph.Steps(current, [&](int m, float) {
      const auto mu = static_cast<std::size_t>(m);
      if (mu >= steps.size()) steps.resize(mu + 1, -1);
      if (steps[mu] != -1) return;
      if (!graph.Enterable(m)) {
        steps[mu] = -2;
        return;
      }
      steps[mu] = next;
      queue.push_back(m);
    });
  }
}

// The links a search may walk from start to finish by index; none for a graph that has none, or
// ends that are not among them.
const MapSearchLinks* UsableLinks(const IMapNode& map, const INode* start, const INode* finish, int& s, int& f) {
  const std::shared_ptr<const MapSearchLinks>& links = map.SearchLinks();
  if (!links || !links->distance || links->answers.size() != links->tiles.size()) return nullptr;
  s = links->IndexOf(start);
  f = finish ? links->IndexOf(finish) : -1;
  if (s < 0 || (finish && f < 0)) return nullptr;
  return links.get();
}

// Breadth-first from origin. With a range, a node joins when the distance walked to it is within
// range; without one, whenever it is vacant. Each dequeued node goes to add().
template <class Add>
void Flood(const IMapNode& map, INode* origin, const float* range, Add&& add) {
  std::vector<INode*> queue{origin};
  std::vector<INode*> neighbours;
  int count = 0;
  for (std::size_t head = 0; head < queue.size(); ++head) {
    INode* node = queue[head];
    node->SetConsidered(true);
    map.NeighborsMovable(node, neighbours);
    for (INode* n : neighbours) {
      if (!n) continue;
      if (range) {
        const float d = node->GetDepth() + map.Distance(node, n);
        if (!n->Vacant() || n->GetConsidered() || !(d <= *range)) continue;
        n->SetDepth(d);
      } else if (!n->Vacant() || n->GetConsidered()) {
        continue;
      }
      n->SetConsidered(true);
      queue.push_back(n);
      ++count;
    }
    node->SetVisited(true);
    add(node);
    if (count > NodePathFinder::MaxFloodNodes) break;
  }
}

// Resets what a ranged flood may touch; false (logged) without an origin.
bool PrepareRangedFlood(const IMapNode& map, INode* origin, float range) {
  if (!origin) {
    Log::E("WalkableArea: no origin tile");
    return false;
  }
  map.Reset(static_cast<float>(BoundCoordinate(engine::Mathf::CeilToInt(range))), origin);
  origin->SetDepth(0.f);
  return true;
}

}  // namespace

void NodePathFinder::FindPath(const IMapNode& map, INode* start, INode* finish, std::vector<INode*>& result) {
  SearchState& state = Shared();
  int s = -1, f = -1;
  const MapSearchLinks* links = start && finish ? UsableLinks(map, start, finish, s, f) : nullptr;
  state.tables.Begin(links ? links->tiles.size() : 0);
  state.numbers.Clear();
  if (links) {
    if (state.links.get() != links) state.links = map.SearchLinks();
  } else {
    state.links.reset();
  }
  state.open.clear();
  result.clear();
  if (!start || !finish || !(links ? LinkedVacant(*links, static_cast<std::size_t>(f)) : finish->Vacant())) return;
  // A held finish is never entered, so the search could only end with the start alone.
  if (finish != start && finish->GetOccupied()) {
    result.push_back(start);
    return;
  }
  if (links) {
    if (links->distance == &Hex::Distance) {
      LinkedGraph<HexDistance> graph(*links, f);
      Search(graph, s, f, result);
    } else {
      LinkedGraph<LinkedDistance> graph(*links, f, {links->distance});
      Search(graph, s, f, result);
    }
    return;
  }
  InterfaceGraph graph(map, state.numbers, finish, state.neighbours);
  s = state.numbers.Number(start);
  f = state.numbers.Number(finish);
  Search(graph, s, f, result);
}

std::vector<INode*> NodePathFinder::FindPath(const IMapNode& map, INode* start, INode* finish) {
  std::vector<INode*> result;
  FindPath(map, start, finish, result);
  return result;
}

std::optional<std::vector<INode*>> NodePathFinder::Path(const IMapNode& map, INode* start, INode* finish) {
  if (!start || !finish || start->MovableArea() != finish->MovableArea()) return std::nullopt;
  return FindPath(map, start, finish);
}

std::optional<std::vector<INode*>> NodePathFinder::Path(const IMapNode& map, INode* start, INode* finish,
                                                        float range) {
  std::optional<std::vector<INode*>> path = Path(map, start, finish);
  if (path) TrimPath(map, *path, range);
  return path;
}

std::vector<INode*>& NodePathFinder::TrimPath(const IMapNode& map, std::vector<INode*>& path, float range) {
  // Signed: an empty path has no steps rather than a huge count of them.
  const std::ptrdiff_t steps = static_cast<std::ptrdiff_t>(path.size()) - 1;
  float walked = 0.f;
  for (std::ptrdiff_t i = 0; i < steps; ++i) {
    walked += map.Distance(path[static_cast<std::size_t>(i)], path[static_cast<std::size_t>(i + 1)]);
    if (walked > range) {
      path.erase(path.begin() + i + 1, path.end());
      break;
    }
  }
  return path;
}

std::vector<INode*> NodePathFinder::WalkableArea(const IMapNode& map, INode* origin, float range) {
  std::vector<INode*> result;
  if (!PrepareRangedFlood(map, origin, range)) return result;
  Flood(map, origin, &range, [&](INode* n) { result.push_back(n); });
  return result;
}

std::vector<engine::Vector3Int> NodePathFinder::WalkableAreaPositions(const IMapNode& map, INode* origin,
                                                                     float range) {
  std::vector<engine::Vector3Int> result;
  if (!PrepareRangedFlood(map, origin, range)) return result;
  Flood(map, origin, &range, [&](INode* n) { result.push_back(n->Position()); });
  return result;
}

std::vector<INode*> NodePathFinder::AccessibleArea(const IMapNode& map, INode* origin) {
  std::vector<INode*> result;
  if (!origin) {
    Log::E("AccessibleArea: no origin tile");
    return result;
  }
  map.Reset();
  Flood(map, origin, nullptr, [&](INode* n) { result.push_back(n); });
  return result;
}

namespace {
// A node's index in the last search's tables; -1 when that search did not score it.
int ScoredIndex(const INode* node) {
  const SearchState& state = Shared();
  const int i = state.links ? state.links->IndexOf(node) : state.numbers.Find(node);
  return i >= 0 && state.tables.Has(static_cast<std::size_t>(i)) ? i : -1;
}

INode* ScoredNode(int i) {
  const SearchState& state = Shared();
  return state.links ? state.links->tiles[static_cast<std::size_t>(i)] : state.numbers.nodes[static_cast<std::size_t>(i)];
}
}  // namespace

std::optional<float> NodePathFinder::ScoreG(const INode* node) {
  const int i = ScoredIndex(node);
  if (i < 0) return std::nullopt;
  return Shared().tables.At(static_cast<std::size_t>(i)).g;
}

std::optional<float> NodePathFinder::ScoreF(const INode* node) {
  const int i = ScoredIndex(node);
  if (i < 0) return std::nullopt;
  return Shared().tables.At(static_cast<std::size_t>(i)).f;
}

INode* NodePathFinder::CameFrom(const INode* node) {
  const int i = ScoredIndex(node);
  if (i < 0) return nullptr;
  const int from = Shared().tables.At(static_cast<std::size_t>(i)).from;
  return from < 0 ? nullptr : ScoredNode(from);
}

void PathLengths::Flood(const IMapNode& map, INode* start) {
  start_ = start;
  entered_ = false;
  links_.reset();
  steps_.clear();
  reached_.clear();
  if (!start) return;
  std::vector<int>& queue = queue_;
  int s = -1, unused = -1;
  if (const MapSearchLinks* links = UsableLinks(map, start, nullptr, s, unused)) {
    links_ = map.SearchLinks();
    steps_.assign(links->tiles.size(), -1);
    LinkedGraph<LinkedDistance> graph(*links, -1, {links->distance});
    FloodSteps(graph, s, steps_, queue);
    entered_ = queue.size() > 1;
    return;
  }
  // Numbered apart from the path search, whose tables stay readable.
  NodeNumbers numbers;
  std::vector<INode*> neighbours;
  InterfaceGraph graph(map, numbers, nullptr, neighbours);
  std::vector<int> steps;
  FloodSteps(graph, numbers.Number(start), steps, queue);
  entered_ = queue.size() > 1;
  for (std::size_t i = 0; i < steps.size(); ++i)
    if (steps[i] >= 0) reached_.emplace(numbers.nodes[i], steps[i]);
}

int PathLengths::Steps(const INode* node) const {
  if (!start_ || !node || !entered_) return 0;
  int steps = -1;
  if (links_) {
    const int i = links_->IndexOf(node);
    if (i >= 0) steps = steps_[static_cast<std::size_t>(i)];
  } else if (const auto it = reached_.find(node); it != reached_.end()) {
    steps = it->second;
  }
  return std::max(steps, 0);
}

std::size_t PathLengths::Of(const INode* node) const {
  if (!start_ || !node) return 0;
  // A node the flood entered was vacant, and the graph is still as the flood found it.
  if (const int steps = Steps(node); steps > 0) return static_cast<std::size_t>(steps) + 1;
  if (!node->Vacant()) return 0;
  // A finish never entered leaves the start alone.
  return 1;
}

}  // namespace tilemap
