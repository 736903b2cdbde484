#pragma once
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"

namespace engine {
class GameObject;
}

namespace tilemap {

// The occupancy cube of a tile, a root object of the current scene; none without a world.
engine::GameObject* CreateOccupiedMarker(engine::Vector3 position, bool shown);

// Shows or hides a tile's marker object; a missing or destroyed one is skipped.
void SetMarkerShown(const engine::Ref<engine::GameObject>& marker, bool shown);

}  // namespace tilemap
