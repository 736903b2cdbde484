/*
 * Projects a mesh's vertices once into a screen buffer, then draws its sub-meshes as indexed
 * flat-coloured triangles over that buffer. A flag per vertex records whether it lies beyond the
 * near plane; when all do, index lists go out as they are, otherwise they are filtered triangle by
 * triangle. The buffers are members so that their memory is reused from frame to frame.
 */
#include "engine/render/Mesh.h"

#include <cmath>

#include "engine/math/Matrix4x4.h"
#include "engine/render/Camera.h"

namespace engine {

void Mesh::SetTriangles(std::vector<int> triangles, int subMesh) {
  if (subMesh < 0) return;
  // Growing leaves skipped sub-meshes empty: setting 2 on an empty mesh makes three, with 0 and 1
  // holding no triangles.
  if (subMesh >= subMeshCount()) subMeshes.resize(static_cast<std::size_t>(subMesh) + 1);
  subMeshes[static_cast<std::size_t>(subMesh)] = std::move(triangles);
}

float MeshRenderer::SortDepth(const Camera& camera) const {
  return camera.WorldToScreenPoint(transform()->position()).z;
}

void MeshRenderer::DrawWorld(Renderer& r, const Camera& camera) {
  if (!mesh || mesh->vertices.empty()) return;
  const Transform* t = transform();
  Matrix4x4 toView = camera.worldToCameraMatrix() * Matrix4x4::TRS(t->position(), t->rotation(), t->lossyScale());
  const std::size_t n = mesh->vertices.size();
  screen_.resize(n);
  front_.resize(n);
  bool allInFront = true;
  for (std::size_t i = 0; i < n; ++i) {
    Vector3 s = camera.CameraToScreenPoint(toView.MultiplyPoint3x4(mesh->vertices[i]));
    front_[i] = s.z > camera.nearClipPlane;
    allInFront = allInFront && front_[i];
    screen_[i] = Camera::ScreenToRenderer({s.x, s.y});
  }
  const std::size_t subs = std::min(mesh->subMeshes.size(), materials.size());
  for (std::size_t sm = 0; sm < subs; ++sm) {
    const std::vector<int>& idx = mesh->subMeshes[sm];
    if (allInFront) {
      r.DrawTriangles(screen_, idx, materials[sm]);
      continue;
    }
    tris_.clear();
    // An incomplete last group is dropped: 7 indices give two triangles.
    for (std::size_t i = 0; i + 2 < idx.size(); i += 3) {
      bool ok = true;
      for (int k = 0; k < 3; ++k) {
        int v = idx[i + k];
        ok = ok && v >= 0 && static_cast<std::size_t>(v) < n && front_[static_cast<std::size_t>(v)];
      }
      if (ok) tris_.insert(tris_.end(), {idx[i], idx[i + 1], idx[i + 2]});
    }
    if (!tris_.empty()) r.DrawTriangles(screen_, tris_, materials[sm]);
  }
}

}  // namespace engine
