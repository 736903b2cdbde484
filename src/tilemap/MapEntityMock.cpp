/*
 * Answers graph queries straight from the public dictionary and offset list, so whoever fills them
 * decides the map's shape. Each call reads those fields afresh and keeps no copy, so an edit shows
 * in the next query. Search marks live on the tiles themselves, which the resets clear through the
 * same dictionary.
 */
#include "tilemap/MapEntityMock.h"

#include <limits>

namespace tilemap {

using engine::Vector3Int;

float MapEntityMock::Distance(const INode* x, const INode* y) const {
  if (!x || !y || !DistanceFunc) return std::numeric_limits<float>::max();
  return DistanceFunc(x->Position(), y->Position());
}

void MapEntityMock::Neighbours(const INode* node, std::vector<INode*>& result) const {
  result.clear();
  if (!node) return;
  const Vector3Int p = node->Position();
  // An absent neighbour still takes its slot, so result[i] belongs to NeighboursDirection[i].
  for (Vector3Int offset : NeighboursDirection) result.push_back(Tiles.Get(p + offset));
}

void MapEntityMock::NeighborsMovable(const INode* node, std::vector<INode*>& result) const {
  result.clear();
  if (!node) return;
  const Vector3Int p = node->Position();
  const TileEntity* t = Tiles.Get(p);
  if (!t || !t->Data) return;
  const std::vector<float>& heights = t->Data->SideHeight;
  for (std::size_t i = 0; i < NeighboursDirection.size(); ++i) {
    if (i < heights.size() && heights[i] > 0.f) continue;
    if (TileEntity* n = Tiles.Get(p + NeighboursDirection[i])) result.push_back(n);
  }
}

void MapEntityMock::Reset() const {
  for (const auto& [pos, tile] : Tiles) {
    if (!tile) continue;
    tile->Depth = std::numeric_limits<float>::max();
    tile->Visited = false;
    tile->Considered = false;
  }
}

void MapEntityMock::Reset(float range, const INode* startNode) const {
  if (startNode) MapEntity::ResetHex(startNode->Position(), Tiles, range);
}

}  // namespace tilemap
