#include "tilemap/TileMeshView.h"

#include "engine/core/GameObject.h"

namespace tilemap {

void ShowTileMesh(engine::GameObject& object, std::shared_ptr<const TileMesh> mesh) {
  auto* view = object.GetComponent<TileMeshView>();
  if (!view) view = object.AddComponent<TileMeshView>();
  view->Mesh = std::move(mesh);
  // Drawing joins here once the world pass has a mesh renderer.
}

}  // namespace tilemap
