#include "tilemap/NodePathFinder.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <typeinfo>

#include "tilemap/Log.h"
#include "tilemap/MapEntity.h"
#include "tilemap/MapSearchLinks.h"
#include "tilemap/Rounding.h"
#include "tilemap/TileEntity.h"

namespace tilemap {

using engine::Vector3Int;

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

// The tables of a search over a map's tiles by index: slot i is scored when its stamp is the
// search's generation.
class DenseTables {
 public:
  std::vector<float> g, f;
  std::vector<int> from;
  std::vector<char> open;

  void Begin(std::size_t count) {
    if (stamp_.size() < count) {
      stamp_.resize(count, 0);
      g.resize(count);
      f.resize(count);
      from.resize(count);
      open.resize(count);
    }
    if (++generation_ == 0) {
      std::fill(stamp_.begin(), stamp_.end(), 0u);
      generation_ = 1;
    }
  }

  bool Has(std::size_t i) const { return i < stamp_.size() && stamp_[i] == generation_; }
  void Score(int i, float gi, float fi, int fromIndex) {
    const auto u = static_cast<std::size_t>(i);
    stamp_[u] = generation_;
    g[u] = gi;
    f[u] = fi;
    from[u] = fromIndex;
    open[u] = 1;
  }

 private:
  std::vector<std::uint32_t> stamp_;
  std::uint32_t generation_ = 0;
};

// Everything a search reuses from the last one.
struct SearchState {
  ScoreTables tables;
  DenseTables dense;
  // The links the last search walked by index (kept alive so that the tables can still be read).
  std::shared_ptr<const MapSearchLinks> keptLinks;
  const MapSearchLinks* lastLinks = nullptr;
  std::vector<int> open;  // records in the order they entered the open list
  std::vector<float> openF;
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

// The search as written, through the interfaces: any graph, nodes keyed by address.
void SearchAny(const IMapNode& map, INode* start, INode* finish, std::vector<INode*>& result) {
  SearchState& state = Shared();
  ScoreTables& t = state.tables;
  std::vector<ScoreTables::Record>& rec = t.records;
  std::vector<int>& open = state.open;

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

// The same search on a plain MapEntity, over its tiles by index: the tables are arrays stamped
// with the search's generation, neighbours come from the map's links, and calls bind without
// dispatch. Tile conditions only read the tile, so a tile scored once in a search is still
// vacant and free when it is met again and is not asked twice.
void SearchTiles(const MapEntity& map, const MapSearchLinks& links, int start, int finish,
                 std::vector<INode*>& result) {
  SearchState& state = Shared();
  DenseTables& t = state.dense;
  t.Begin(links.tiles.size());
  std::vector<int>& open = state.open;
  std::vector<float>& openF = state.openF;
  const auto distance = map.DistanceFunc;
  TileEntity* const* tiles = links.tiles.data();
  const Vector3Int* positions = links.positions.data();
  const Vector3Int finishPos = positions[finish];
  const std::size_t sides = links.sides;

  t.Score(start, 0.f, distance(positions[start], finishPos), -1);
  open.push_back(start);
  openF.push_back(t.f[static_cast<std::size_t>(start)]);
  while (!open.empty()) {
    std::size_t best = 0;
    float bestF = openF[0];
    for (std::size_t i = 1; i < openF.size(); ++i) {
      if (openF[i] < bestF) {
        bestF = openF[i];
        best = i;
      }
    }
    const int current = open[best];
    if (current == finish) break;
    open.erase(open.begin() + static_cast<std::ptrdiff_t>(best));
    openF.erase(openF.begin() + static_cast<std::ptrdiff_t>(best));
    const auto cu = static_cast<std::size_t>(current);
    t.open[cu] = false;

    const TileEntity* node = tiles[cu];
    if (!node->Data) continue;
    const float gCurrent = t.g[cu];
    const std::vector<float>& heights = node->Data->SideHeight;
    const int* next = links.next.data() + cu * sides;
    const float* step = links.step.data() + cu * sides;
    for (std::size_t i = 0; i < sides; ++i) {
      const int m = next[i];
      if (m < 0 || (i < heights.size() && heights[i] > 0.f)) continue;
      const auto mu = static_cast<std::size_t>(m);
      TileEntity* n = tiles[mu];
      const bool known = t.Has(mu);
      if (!known && (!n->Vacant() || n->occupied)) continue;
      const Vector3Int nPos = positions[mu];
      const float g = gCurrent + step[i];
      if (known) {
        if (g < t.g[mu]) {
          t.from[mu] = current;
          t.g[mu] = g;
          t.f[mu] = g + distance(nPos, finishPos);
          if (t.open[mu]) openF[static_cast<std::size_t>(std::find(open.begin(), open.end(), m) - open.begin())] = t.f[mu];
        }
      } else {
        t.Score(m, g, g + distance(nPos, finishPos), current);
        open.push_back(m);
        openF.push_back(t.f[mu]);
      }
    }
  }

  for (int id = finish; t.Has(static_cast<std::size_t>(id)) && t.from[static_cast<std::size_t>(id)] >= 0;
       id = t.from[static_cast<std::size_t>(id)])
    result.push_back(tiles[static_cast<std::size_t>(id)]);
  result.push_back(tiles[static_cast<std::size_t>(start)]);
  std::reverse(result.begin(), result.end());
}

}  // namespace

void NodePathFinder::FindPath(const IMapNode& map, INode* start, INode* finish, std::vector<INode*>& result) {
  SearchState& state = Shared();
  state.tables.Clear();
  state.lastLinks = nullptr;
  state.open.clear();
  state.openF.clear();
  result.clear();
  if (!start || !finish || !finish->Vacant()) return;
  if (typeid(map) == typeid(MapEntity)) {
    const auto& tiles = static_cast<const MapEntity&>(map);
    const std::shared_ptr<const MapSearchLinks>& links = tiles.SearchLinks();
    const int s = links->IndexOf(start), f = links->IndexOf(finish);
    if (tiles.DistanceFunc && s >= 0 && f >= 0) {
      if (state.keptLinks != links) state.keptLinks = links;
      state.lastLinks = links.get();
      SearchTiles(tiles, *links, s, f, result);
      return;
    }
  }
  SearchAny(map, start, finish, result);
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
// A node's slot in the last search's tables by index; -1 when that search did not score it.
int DenseIndex(const INode* node) {
  const SearchState& state = Shared();
  const int i = state.lastLinks->IndexOf(node);
  return i >= 0 && state.dense.Has(static_cast<std::size_t>(i)) ? i : -1;
}
}  // namespace

std::optional<float> NodePathFinder::ScoreG(const INode* node) {
  const SearchState& state = Shared();
  if (state.lastLinks) {
    const int i = DenseIndex(node);
    if (i < 0) return std::nullopt;
    return state.dense.g[static_cast<std::size_t>(i)];
  }
  const int id = state.tables.Find(node);
  if (id < 0) return std::nullopt;
  return state.tables.records[static_cast<std::size_t>(id)].g;
}

std::optional<float> NodePathFinder::ScoreF(const INode* node) {
  const SearchState& state = Shared();
  if (state.lastLinks) {
    const int i = DenseIndex(node);
    if (i < 0) return std::nullopt;
    return state.dense.f[static_cast<std::size_t>(i)];
  }
  const int id = state.tables.Find(node);
  if (id < 0) return std::nullopt;
  return state.tables.records[static_cast<std::size_t>(id)].f;
}

INode* NodePathFinder::CameFrom(const INode* node) {
  const SearchState& state = Shared();
  if (state.lastLinks) {
    const int i = DenseIndex(node);
    if (i < 0) return nullptr;
    const int from = state.dense.from[static_cast<std::size_t>(i)];
    return from < 0 ? nullptr : state.lastLinks->tiles[static_cast<std::size_t>(from)];
  }
  const int id = state.tables.Find(node);
  if (id < 0) return nullptr;
  const int from = state.tables.records[static_cast<std::size_t>(id)].from;
  return from < 0 ? nullptr : state.tables.records[static_cast<std::size_t>(from)].node;
}

}  // namespace tilemap
