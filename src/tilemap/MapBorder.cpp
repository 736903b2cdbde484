/*
 * Traces the edge of a set of cells and collects its corners in walking order. FindBorderPositions
 * leaves the start cell toward an outside neighbour, then turns left after entering an inside cell
 * and right after an outside one, so the walk weaves along the edge until its first move comes
 * round again.
 */
#include "tilemap/MapBorder.h"

#include <unordered_set>

#include "tilemap/Log.h"

namespace tilemap {

using engine::Vector3Int;

namespace {

struct BorderPointHash {
  std::size_t operator()(const MapBorder::BorderPoint& p) const noexcept {
    return std::hash<Vector3Int>{}(p.TilePos) * 31u + static_cast<std::size_t>(static_cast<unsigned>(p.VerticeIndex));
  }
};

// An insertion-ordered set of corners.
class PointSet {
 public:
  // Two points match when both tile and corner index match; a repeat keeps its first place in the
  // list.
  void Add(Vector3Int tile, int vertice) {
    const MapBorder::BorderPoint p{tile, vertice};
    if (seen_.insert(p).second) list.push_back(p);
  }
  std::vector<MapBorder::BorderPoint> list;

 private:
  std::unordered_set<MapBorder::BorderPoint, BorderPointHash> seen_;
};

}  // namespace

std::vector<MapBorder::BorderPoint> MapBorder::FindBorderPositions(const IMapDirectional& map,
                                                                   const std::vector<Vector3Int>& inside,
                                                                   std::vector<Step>* steps) {
  if (inside.empty()) {
    Log::E("FindBorderPositions: no cells to outline");
    return {};
  }
  const std::unordered_set<Vector3Int> in(inside.begin(), inside.end());
  const auto isIn = [&](Vector3Int p) { return in.contains(p); };

  Vector3Int start = inside.front();
  for (Vector3Int c : inside)
    if (c.z >= start.z) start = c;

  const auto directions = map.GetNeighboursDirection();
  const Vector3Int* first = nullptr;
  for (const Vector3Int& d : directions) {
    if (!isIn(start + d)) {
      first = &d;
      break;
    }
  }
  if (!first) return {};
  const Vector3Int dir = *first;

  PointSet result;
  // Both corners of the first side are added here, because the first pass of the loop would add
  // just the right one.
  result.Add(start, map.VerticeLeft(dir));
  result.Add(start, map.VerticeRight(dir));
  if (steps) steps->push_back({dir, start});

  Vector3Int cur = start, next = start + dir, heading = dir;
  for (int pass = 0; pass < MaxPasses; ++pass) {
    const int left = map.VerticeLeft(heading), right = map.VerticeRight(heading);
    const bool curIn = isIn(cur), nextIn = isIn(next);
    const Vector3Int turned = nextIn ? map.TurnLeft(heading) : map.TurnRight(heading);
    // Coming back in, the corner is recorded on the outside cell, so a TilePos in the result need
    // not belong to inside.
    if (!curIn && nextIn) result.Add(cur, left);
    if (curIn && !nextIn) result.Add(cur, right);
    if (steps) steps->push_back({turned, next});
    // The cell alone is not enough: the walk can cross the start with another heading before the
    // loop is closed.
    if (next == start && turned == dir) return result.list;
    cur = next;
    next = next + turned;
    heading = turned;
  }
  // The corners found so far are still returned.
  Log::E(
      "FindBorderPositions algorithm failed or there is too big walkable area to provide border positions within "
      "reasonable time");
  return result.list;
}

}  // namespace tilemap
