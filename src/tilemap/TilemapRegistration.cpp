/*
 * Binds three component classes to text names. The strings stand apart from the C++ identifiers,
 * so renaming a class need not change its registered name.
 */
#include "tilemap/TilemapRegistration.h"

#include "engine/data/Template.h"
#include "tilemap/BehaviourEnabled.h"
#include "tilemap/MapView.h"
#include "tilemap/TileMeshView.h"

namespace tilemap {

void RegisterTilemap() {
  engine::ComponentRegistry::Register<MapView>("MapView");
  engine::ComponentRegistry::Register<TileMeshView>("TileMeshView");
  engine::ComponentRegistry::Register<BehaviourEnabled>("BehaviourEnabled");
}

}  // namespace tilemap
