// MapEntity as a search graph, and the map queries built on the searches.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

#include "tilemap/GridTypes.h"
#include "tilemap/Log.h"
#include "tilemap/MapBorder.h"
#include "tilemap/MapEntity.h"
#include "tilemap/MapSearchLinks.h"
#include "tilemap/NodePathFinder.h"
#include "tilemap/TileText.h"

namespace tilemap {

using engine::Vector3;
using engine::Vector3Int;

namespace {

// The largest float stands for a tile not reached yet, so a smaller cost found later compares as
// better.
void ResetNode(TileEntity& tile) {
  tile.Depth = std::numeric_limits<float>::max();
  tile.Visited = false;
  tile.Considered = false;
}

// Resets the tiles at startPos + offset for every offset in(dx, dz) accepts, dx and dz in
// [-n, n]. A box larger than the map is covered by testing each tile instead, which resets the
// same tiles without walking empty coordinates.
template <class OffsetOf, class Accepts>
void ResetAround(Vector3Int startPos, const TileDictionary& tiles, int n, long long boxSize, OffsetOf&& offsetOf,
                 Accepts&& accepts) {
  if (n < 0) return;
  // The scan costs one step per tile, the box one lookup per accepted cell. With n = 10 a hexagon
  // has 331 cells, so a map of 200 tiles is scanned instead.
  if (boxSize > static_cast<long long>(tiles.Count())) {
    for (const auto& [pos, tile] : tiles) {
      if (!tile) continue;
      // Widened before subtracting, because the difference of two far-apart int coordinates may
      // not fit an int.
      const long long dx = static_cast<long long>(pos.x) - startPos.x;
      const long long dy = static_cast<long long>(pos.y) - startPos.y;
      const long long dz = static_cast<long long>(pos.z) - startPos.z;
      if (accepts(dx, dy, dz)) ResetNode(*tile);
    }
    return;
  }
  for (int a = -n; a <= n; ++a)
    for (int b = -n; b <= n; ++b) {
      Vector3Int offset;
      // The loops walk the whole square of pairs; a shape that is not square refuses its corners
      // here, before any lookup.
      if (!offsetOf(a, b, offset)) continue;
      if (TileEntity* tile = tiles.Get(startPos + offset)) ResetNode(*tile);
    }
}

// Rounds up so that a partly covered step is reset too: a range of 2.5 gives 3 steps, 2 gives 2.
int StepsCovering(float range) { return BoundCoordinate(engine::Mathf::CeilToInt(range)); }

}  // namespace

float MapEntity::Distance(const INode* x, const INode* y) const {
  if (!x || !y || !DistanceFunc) return std::numeric_limits<float>::max();
  return DistanceFunc(x->Position(), y->Position());
}

void MapEntity::Neighbours(const INode* node, std::vector<INode*>& result) const {
  result.clear();
  if (!node) return;
  const Vector3Int p = node->Position();
  // Places off the grid are pushed as null to keep result[i] paired with direction i, so callers
  // must test each entry.
  for (Vector3Int offset : NeighboursDirection) result.push_back(Tile(p + offset));
}

void MapEntity::NeighborsMovable(const INode* node, std::vector<INode*>& result) const {
  result.clear();
  if (!node) return;
  const Vector3Int p = node->Position();
  const TileEntity* t = Tile(p);
  // A tile without data has no way out at all, unlike one whose data merely lacks height entries.
  if (!t || !t->Data) return;
  // A side without a height entry is open, as an authored side of height 0 is (validation names
  // such tiles).
  const std::vector<float>& heights = t->Data->SideHeight;
  // Heights and directions share the index: heights {0, 1} leave side 0 open, close side 1 and
  // leave the rest open. Missing tiles are dropped, so a place in the result no longer tells the
  // direction.
  for (std::size_t i = 0; i < NeighboursDirection.size(); ++i) {
    if (i < heights.size() && heights[i] > 0.f) continue;
    if (TileEntity* n = Tile(p + NeighboursDirection[i])) result.push_back(n);
  }
}

void MapEntity::Reset() const {
  for (const auto& [pos, tile] : Tiles)
    if (tile) ResetNode(*tile);
}

// Tiles beyond the range keep the marks of earlier searches, so a search relying on this reset
// must stay within the same range.
void MapEntity::Reset(float range, const INode* startNode) const {
  if (!startNode) return;
  if (m_Hex) {
    ResetHex(startNode->Position(), Tiles, range);
  } else {
    ResetSquare(startNode->Position(), Tiles, range);
  }
}

void MapEntity::ResetSquare(Vector3Int startPos, const TileDictionary& tiles, float range) {
  const int n = StepsCovering(range);
  // A range of 1.5 gives n = 2, a side of 5 and 25 cells.
  const long long side = 2LL * n + 1;
  ResetAround(
      startPos, tiles, n, side * side,
      [](int dx, int dz, Vector3Int& offset) {
        offset = {dx, 0, dz};
        return true;
      },
      [n](long long dx, long long dy, long long dz) { return dy == 0 && dx >= -n && dx <= n && dz >= -n && dz <= n; });
}

void MapEntity::ResetHex(Vector3Int startPos, const TileDictionary& tiles, float range) {
  const int n = StepsCovering(range);
  // The centre plus rings of 6, 12, 18 and so on: n = 2 gives 1 + 6 + 12 = 19.
  const long long cells = 3LL * n * (n + 1) + 1;
  // The hexagon of n steps: dx in [-n, n], dy in [max(-n, -dx - n), min(n, n - dx)], dz = -dx - dy.
  const auto inHexagon = [n](long long dx, long long dy) {
    // For n = 2 and dx = 1, dy runs from -2 to 1, four cells.
    return dx >= -n && dx <= n && dy >= std::max<long long>(-n, -dx - n) && dy <= std::min<long long>(n, n - dx);
  };
  // The tile scan also tests dz, since a dictionary key need not have coordinates that sum to
  // zero; without it the two ways could reset different tiles.
  ResetAround(
      startPos, tiles, n, cells,
      [&](int dx, int dy, Vector3Int& offset) {
        if (!inHexagon(dx, dy)) return false;
        offset = {dx, dy, -dx - dy};
        return true;
      },
      [&](long long dx, long long dy, long long dz) { return inHexagon(dx, dy) && dz == -dx - dy; });
}

// Finds the side that looks back the way we came and takes the next one in the list, so the turn
// is only as good as the list's order around the tile. With six sides, a match at 5 wraps to 0; a
// direction that matches nothing leaves i at -1 and gives entry 0.
Vector3Int MapEntity::TurnLeft(Vector3Int fromDirection) const {
  const int count = static_cast<int>(NeighboursDirection.size());
  // Returns before the remainder below would divide by zero.
  if (count == 0) return {};
  int i = -1;
  for (int k = 0; k < count; ++k)
    if (NeighboursDirection[static_cast<std::size_t>(k)] == -fromDirection) i = k;
  return NeighboursDirection[static_cast<std::size_t>((i + 1) % count)];
}

Vector3Int MapEntity::TurnRight(Vector3Int fromDirection) const {
  const int count = static_cast<int>(NeighboursDirection.size());
  if (count == 0) return {};
  int i = -1;
  for (int k = 0; k < count; ++k)
    if (NeighboursDirection[static_cast<std::size_t>(k)] == -fromDirection) i = k;
  if (i < 0) {
    Log::E("TurnRight: " + CoordinateText(fromDirection) + " is not a neighbour direction");
    return {};
  }
  // Steps one entry back, the mirror of TurnLeft; entry 0 wraps to the last, as its index would
  // otherwise become -1.
  return NeighboursDirection[static_cast<std::size_t>(i == 0 ? count - 1 : i - 1)];
}

const std::shared_ptr<const MapSearchLinks>& MapEntity::SearchLinks() const {
  // The kept links serve while the distance function and the direction list are the same. The list
  // is compared by address and length, so changing its entries in place goes unnoticed. The
  // returned reference is to the member itself, so copy the pointer to hold on to one set of links
  // across a rebuild.
  if (m_SearchLinks && m_SearchLinks->distance == DistanceFunc &&
      m_SearchLinks->directions.data() == NeighboursDirection.data() &&
      m_SearchLinks->directions.size() == NeighboursDirection.size())
    return m_SearchLinks;
  auto links = std::make_shared<MapSearchLinks>();
  links->distance = DistanceFunc;
  links->directions = NeighboursDirection;
  links->sides = NeighboursDirection.size();
  // Every tile is numbered before any neighbour is looked up, because a neighbour may come later
  // in the dictionary.
  for (const auto& [pos, tile] : Tiles) {
    if (!tile) continue;
    links->index.Number(tile);
    links->tiles.push_back(tile);
  }
  links->answers.resize(links->tiles.size());
  links->next.reserve(links->tiles.size() * links->sides);
  links->step.reserve(links->tiles.size() * links->sides);
  for (const TileEntity* tile : links->tiles) {
    links->positions.push_back(tile->Position());
    for (Vector3Int offset : NeighboursDirection) {
      // Each side adds one entry to both lists, even with no tile there, so side k of tile i sits
      // at i * sides + k: with six sides, side 3 of tile 2 is entry 15. The 0 step of a missing
      // neighbour is filler, not a distance. Side heights play no part here.
      const TileEntity* n = Tile(tile->Position() + offset);
      links->next.push_back(links->IndexOf(n));
      links->step.push_back(n ? Distance(tile, n) : 0.f);
    }
  }
  m_SearchLinks = std::move(links);
  return m_SearchLinks;
}

std::vector<Vector3> MapEntity::PathTileToTilePoints(TileEntity* from, TileEntity* to) const {
  std::vector<Vector3> points;
  const auto path = NodePathFinder::Path(*this, from, to);
  if (!path) return points;
  points.reserve(path->size());
  // Every node of this graph is one of its tiles.
  for (INode* n : *path) points.push_back(static_cast<TileEntity*>(n)->WorldPos);
  return points;
}

std::vector<TileEntity*> MapEntity::PathTiles(Vector3 from, Vector3 to, float range) const {
  std::vector<TileEntity*> tiles;
  const auto path = NodePathFinder::Path(*this, Tile(from), Tile(to), range);
  if (!path) return tiles;
  for (INode* n : *path) tiles.push_back(static_cast<TileEntity*>(n));
  return tiles;
}

std::vector<Vector3> MapEntity::PathPoints(Vector3 from, Vector3 to, float range) const {
  std::vector<Vector3> points;
  const auto path = NodePathFinder::Path(*this, Tile(from), Tile(to), range);
  if (!path) return points;
  // Computed from the coordinate and TileSize, whereas PathTileToTilePoints reads the position
  // stored on the tile.
  for (INode* n : *path) points.push_back(WorldPosition(n->Position()));
  return points;
}

std::vector<TileEntity*> MapEntity::WalkableTiles(Vector3 origin, float range) const {
  std::vector<TileEntity*> tiles;
  for (INode* n : NodePathFinder::WalkableArea(*this, Tile(origin), range)) tiles.push_back(static_cast<TileEntity*>(n));
  return tiles;
}

std::vector<TileEntity*> MapEntity::WalkableAndEmptyTiles(Vector3 origin, float range) const {
  std::vector<TileEntity*> tiles = WalkableTiles(origin, range);
  // Occupied tiles are taken out after the flood has finished, so this filter does not stop the
  // flood from passing through them.
  std::erase_if(tiles, [](const TileEntity* t) { return t->occupied; });
  return tiles;
}

std::vector<Vector3> MapEntity::WalkableBorder(TileEntity* origin, float range) const {
  std::vector<Vector3> points;
  const auto inside = NodePathFinder::WalkableAreaPositions(*this, origin, range);
  if (inside.empty()) return points;
  for (const MapBorder::BorderPoint& p : MapBorder::FindBorderPositions(*this, inside)) {
    // A corner index outside Vertices is logged and left out; the outline goes on with the next
    // corner.
    if (p.VerticeIndex < 0 || static_cast<std::size_t>(p.VerticeIndex) >= Vertices.size()) {
      Log::E("WalkableBorder: corner " + std::to_string(p.VerticeIndex) + " does not exist; skipped");
      continue;
    }
    // Corner offsets are scaled by the tile size before being added to the tile's position: with
    // TileSize 2, an offset of 0.5 moves the point by 1.
    points.push_back(WorldPosition(p.TilePos) + Vertices[static_cast<std::size_t>(p.VerticeIndex)] * TileSize);
  }
  return points;
}

}  // namespace tilemap
