#include "tilemap/NodePathFinder.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>

#include "tilemap/Log.h"
#include "tilemap/Rounding.h"

namespace tilemap {

namespace {

// ScoreG, ScoreF and CameFrom as one record per node scored in the current search. Nodes find
// their record through an open-addressing index whose slots carry the search's generation: a
// new search bumps the generation, so every old slot reads as empty without being touched.
class ScoreTables {
 public:
  struct Record {
    INode* node;
    float g;
    float f;
    int from;  // record of the predecessor; -1 when the node has none
  };

  std::vector<Record> records;

  void Clear() {
    records.clear();
    if (++generation_ == 0) {
      // Wrapped: stamps of long-gone searches could match again.
      for (Slot& s : slots_) s.generation = 0;
      generation_ = 1;
    }
  }

  int Find(const INode* node) const {
    if (slots_.empty()) return -1;
    for (std::size_t i = Hash(node);; i = (i + 1) & mask_) {
      const Slot& s = slots_[i];
      if (s.generation != generation_) return -1;
      if (s.node == node) return s.record;
    }
  }

  // The node must not have a record yet.
  int Add(INode* node, float g, float f, int from) {
    const int id = static_cast<int>(records.size());
    records.push_back({node, g, f, from});
    if (records.size() * 2 > slots_.size()) {
      Grow();
    } else {
      Insert(node, id);
    }
    return id;
  }

 private:
  struct Slot {
    const INode* node = nullptr;
    std::uint32_t generation = 0;
    int record = -1;
  };

  std::size_t Hash(const INode* node) const {
    const auto bits = static_cast<std::uint64_t>(reinterpret_cast<std::uintptr_t>(node));
    return static_cast<std::size_t>((bits * 0x9E3779B97F4A7C15ull) >> shift_);
  }

  void Insert(const INode* node, int id) {
    std::size_t i = Hash(node);
    while (slots_[i].generation == generation_) i = (i + 1) & mask_;
    slots_[i] = {node, generation_, id};
  }

  // Doubles the index and files this search's records again (old generations are dropped).
  void Grow() {
    std::size_t size = slots_.empty() ? 128 : slots_.size() * 2;
    while (records.size() * 2 > size) size *= 2;
    slots_.assign(size, Slot{});
    mask_ = size - 1;
    int bits = 0;
    while ((std::size_t{1} << bits) < size) ++bits;
    shift_ = 64 - bits;
    for (std::size_t id = 0; id < records.size(); ++id) Insert(records[id].node, static_cast<int>(id));
  }

  std::vector<Slot> slots_;
  std::size_t mask_ = 0;
  int shift_ = 64;
  std::uint32_t generation_ = 1;
};

// Everything a search reuses from the last one.
struct SearchState {
  ScoreTables tables;
  std::vector<int> open;  // records in the order they entered the open list
  std::vector<INode*> neighbours;
};

SearchState& Shared() {
  static SearchState state;
  return state;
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
  map.Reset(static_cast<float>(ToIntSaturated(std::ceil(range))), origin);
  origin->SetDepth(0.f);
  return true;
}

}  // namespace

void NodePathFinder::FindPath(const IMapNode& map, INode* start, INode* finish, std::vector<INode*>& result) {
  SearchState& state = Shared();
  ScoreTables& t = state.tables;
  std::vector<ScoreTables::Record>& rec = t.records;
  std::vector<int>& open = state.open;
  t.Clear();
  open.clear();
  result.clear();
  if (!start || !finish || !finish->Vacant()) return;

  open.push_back(t.Add(start, 0.f, map.Distance(start, finish), -1));
  while (!open.empty()) {
    // Strictly smaller only: the earliest of equal scores wins.
    std::size_t best = 0;
    float bestF = rec[static_cast<std::size_t>(open[0])].f;
    for (std::size_t i = 1; i < open.size(); ++i) {
      const float f = rec[static_cast<std::size_t>(open[i])].f;
      if (f < bestF) {
        bestF = f;
        best = i;
      }
    }
    const int current = open[best];
    INode* node = rec[static_cast<std::size_t>(current)].node;
    if (node == finish) break;
    open.erase(open.begin() + static_cast<std::ptrdiff_t>(best));

    const float gCurrent = rec[static_cast<std::size_t>(current)].g;
    map.NeighborsMovable(node, state.neighbours);
    for (INode* n : state.neighbours) {
      if (!n || !n->Vacant() || n->GetOccupied()) continue;
      const float g = gCurrent + map.Distance(node, n);
      const int known = t.Find(n);
      if (known >= 0) {
        // Already scored (open or expanded): improve it in place, never queue it again.
        ScoreTables::Record& r = rec[static_cast<std::size_t>(known)];
        if (g < r.g) {
          r.from = current;
          r.g = g;
          r.f = g + map.Distance(n, finish);
        }
      } else {
        open.push_back(t.Add(n, g, g + map.Distance(n, finish), current));
      }
    }
  }

  for (int id = t.Find(finish); id >= 0 && rec[static_cast<std::size_t>(id)].from >= 0;
       id = rec[static_cast<std::size_t>(id)].from)
    result.push_back(rec[static_cast<std::size_t>(id)].node);
  result.push_back(start);
  std::reverse(result.begin(), result.end());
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

std::optional<float> NodePathFinder::ScoreG(const INode* node) {
  const ScoreTables& t = Shared().tables;
  const int id = t.Find(node);
  if (id < 0) return std::nullopt;
  return t.records[static_cast<std::size_t>(id)].g;
}

std::optional<float> NodePathFinder::ScoreF(const INode* node) {
  const ScoreTables& t = Shared().tables;
  const int id = t.Find(node);
  if (id < 0) return std::nullopt;
  return t.records[static_cast<std::size_t>(id)].f;
}

INode* NodePathFinder::CameFrom(const INode* node) {
  const ScoreTables& t = Shared().tables;
  const int id = t.Find(node);
  if (id < 0) return nullptr;
  const int from = t.records[static_cast<std::size_t>(id)].from;
  return from < 0 ? nullptr : t.records[static_cast<std::size_t>(from)].node;
}

}  // namespace tilemap
