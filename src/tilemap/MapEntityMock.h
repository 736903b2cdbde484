#pragma once
#include <vector>

#include "tilemap/MapEntity.h"
#include "tilemap/SearchGraph.h"
#include "tilemap/TileEntity.h"

namespace tilemap {

// A search graph over a plain dictionary of tiles that its user fills, with the distance and
// neighbour offsets of their choice. Neighbours, passage through sides and distances behave as
// on MapEntity; the ranged reset covers a hexagon around the start.
class MapEntityMock : public IMapNode {
 public:
  TileDictionary Tiles;  // not owned
  MapEntity::DistanceFn DistanceFunc = nullptr;
  std::vector<engine::Vector3Int> NeighboursDirection;

  float Distance(const INode* x, const INode* y) const override;
  void Neighbours(const INode* node, std::vector<INode*>& result) const override;
  void NeighborsMovable(const INode* node, std::vector<INode*>& result) const override;
  void Reset() const override;
  void Reset(float range, const INode* startNode) const override;
};

}  // namespace tilemap
