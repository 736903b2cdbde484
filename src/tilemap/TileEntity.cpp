/*
 * Sets up a built tile and keeps its occupancy flag, occupant and marker in step. Occupant changes
 * go through CurrentFigure to ChangeOccupied.
 */
#include "tilemap/TileEntity.h"

#include "engine/core/GameObject.h"
#include "tilemap/MapEntity.h"
#include "tilemap/TileMarkers.h"
#include "tilemap/TileText.h"

namespace tilemap {

OccupantRef::OccupantRef(ITileOccupant* occupant) : occupant_(occupant) {
  if (const engine::Object* object = occupant ? occupant->OccupantObject() : nullptr) {
    // Only an occupant with an engine object is tracked; tracked_ lets get() tell a destroyed
    // object from one that never existed.
    life_ = object;
    tracked_ = true;
  }
}

std::string TileEntity::ToString() const {
  return "Position: " + CoordinateText(Position()) + ". Vacant = " + (Vacant() ? "True" : "False");
}

void TileEntity::ChangeOccupied(bool flag) {
  occupied = flag;
  if (showOccupiedShowObj) SetMarkerShown(occupiedShowObj, flag);
}

void TileEntity::TileInfoInit(const MapEntity& map) {
  WorldPos = map.WorldPosition(this);
  occupiedShowObj = CreateOccupiedMarker(WorldPos + engine::Vector3(0.f, -0.5f, 0.f), showOccupiedShowObj);
  // Comes after the marker is made, so that clearing the occupant also hides it.
  CurrentFigure(nullptr);
  // Missing conditions are reported once by the map; here they simply claim nothing.
  if (!Rules) return;
  if (Rules->IsFriendTile && Rules->IsFriendTile->IsMet(*this)) Team = TEAM::FRIEND;
  // Tested last, so it overrides a friend claim.
  if (Rules->IsEnemyTile && Rules->IsEnemyTile->IsMet(*this)) Team = TEAM::ENEMY;
}

}  // namespace tilemap
