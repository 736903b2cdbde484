#include "tilemap/TileEntity.h"

#include "tilemap/MapEntity.h"
#include "tilemap/TileText.h"

namespace tilemap {

std::string TileEntity::ToString() const {
  return "Position: " + CoordinateText(Position()) + ". Vacant = " + (Vacant() ? "True" : "False");
}

void TileEntity::TileInfoInit(const MapEntity& map) {
  WorldPos = map.WorldPosition(this);
  CurrentFigure(nullptr);
  // Missing conditions are reported once by the map; here they simply claim nothing.
  if (!Rules) return;
  if (Rules->IsFriendTile && Rules->IsFriendTile->IsMet(*this)) Team = TEAM::FRIEND;
  if (Rules->IsEnemyTile && Rules->IsEnemyTile->IsMet(*this)) Team = TEAM::ENEMY;
}

}  // namespace tilemap
