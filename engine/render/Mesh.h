#pragma once
#include <memory>
#include <vector>

#include "engine/math/Vector3.h"
#include "engine/render/Color.h"
#include "engine/render/WorldRenderer.h"

namespace engine {

// Vertices in the object's local space and triangle lists, one per sub-mesh.
struct Mesh {
  std::vector<Vector3> vertices;
  std::vector<std::vector<int>> subMeshes;

  int subMeshCount() const { return static_cast<int>(subMeshes.size()); }
  // Sets a sub-mesh's triangles (indices in threes), adding sub-meshes up to it.
  void SetTriangles(std::vector<int> triangles, int subMesh);
};

// Draws a mesh in flat colours: sub-mesh i with materials[i]. A sub-mesh without a colour is
// not drawn. Triangles reaching behind the camera's near plane are left out.
class MeshRenderer : public WorldRenderer {
 public:
  std::shared_ptr<Mesh> mesh;  // tiles share one mesh
  std::vector<Color> materials;

  WorldLayer worldLayer() const override { return WorldLayer::Mesh; }
  float SortDepth(const Camera& camera) const override;
  void DrawWorld(Renderer& r, const Camera& camera) override;

 private:
  std::vector<Vector2> screen_;
  std::vector<char> front_;
  std::vector<int> tris_;
};

}  // namespace engine
