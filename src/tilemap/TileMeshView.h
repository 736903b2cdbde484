#pragma once
#include <memory>

#include "engine/core/Component.h"
#include "tilemap/TileMesh.h"

namespace engine {
class GameObject;
}

namespace tilemap {

// Carries the tile mesh an object shows; the grid's tiles share one mesh.
class TileMeshView : public engine::Component {
 public:
  std::shared_ptr<const TileMesh> Mesh;
};

// Gives the object the look of the mesh: the one place where tile meshes meet the renderer.
// Materials are colour texts ("#RRGGBB" or "#RRGGBBAA"); a sub-mesh without one is not drawn.
void ShowTileMesh(engine::GameObject& object, std::shared_ptr<const TileMesh> mesh);

}  // namespace tilemap
