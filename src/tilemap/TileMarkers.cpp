#include "tilemap/TileMarkers.h"

#include "engine/core/World.h"

namespace tilemap {

engine::GameObject* CreateOccupiedMarker(engine::Vector3 position, bool shown) {
  // Pure map tests build maps without a scene; their tiles simply have no marker.
  if (!engine::World::HasCurrent()) return nullptr;
  engine::GameObject* cube = engine::NewObject("OccupiedCube");
  cube->transform()->SetPosition(position);
  cube->SetActive(shown);
  return cube;
}

void SetMarkerShown(const engine::Ref<engine::GameObject>& marker, bool shown) {
  engine::GameObject* go = marker.get();
  if (!go || go->destroyRequested()) return;
  if (go->activeSelf() != shown) go->SetActive(shown);
}

}  // namespace tilemap
