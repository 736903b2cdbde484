#include "battle/TileMarkerLook.h"

#include <memory>
#include <vector>

#include "battle/ManagerBase.h"
#include "engine/core/World.h"
#include "engine/render/Mesh.h"
#include "tilemap/TileMesh.h"

namespace {

// The battlefield markers take their grid from: the world's first manager in creation order. Hazards
// lay markers all through a fight, so the one found is kept while it lives in the current world;
// any manager made later comes after it, so the search would find the same one.
const ManagerBase* Field() {
  static engine::Ref<ManagerBase> kept;
  static const engine::World* keptIn = nullptr;
  const engine::World* world = &engine::World::Current();
  const ManagerBase* field = kept.get();
  if (!field || field->destroyRequested() || keptIn != world) {
    ManagerBase* found = engine::FindObjectOfType<ManagerBase>(true);
    kept = found;
    keptIn = world;
    field = found;
  }
  return field;
}

// Patches made, with what they were made from. Hazards lay a marker a tile, many a fight, and the
// renderers may share a patch as the floor's tiles share theirs; the grid is asked each time, so a
// changed grid makes a new patch.
struct MadePatch {
  std::vector<engine::Vector3> tileVertices;
  std::vector<std::vector<int>> tileTriangles;
  float scale = 0.f, height = 0.f;
  std::shared_ptr<engine::Mesh> mesh;

  bool From(const tilemap::TileMesh& shape, float s, float h) const {
    if (scale != s || height != h || tileVertices != shape.Vertices || tileTriangles.size() != shape.SubMeshes.size())
      return false;
    for (std::size_t i = 0; i < tileTriangles.size(); ++i)
      if (tileTriangles[i] != shape.SubMeshes[i].Triangles) return false;
    return true;
  }
};

std::shared_ptr<engine::Mesh> Patch(const tilemap::TileMesh& shape, float scale, float height) {
  // A few looks at a time (sludge, mist, the reach markers): the oldest goes first.
  constexpr std::size_t kKept = 8;
  static std::vector<MadePatch> made;
  for (const MadePatch& p : made)
    if (p.From(shape, scale, height)) return p.mesh;
  auto mesh = std::make_shared<engine::Mesh>();
  for (const engine::Vector3& v : shape.Vertices) mesh->vertices.push_back({v.x * scale, v.y * scale + height, v.z * scale});
  for (std::size_t i = 0; i < shape.SubMeshes.size(); ++i)
    mesh->SetTriangles(shape.SubMeshes[i].Triangles, static_cast<int>(i));
  if (made.size() >= kKept) made.erase(made.begin());
  MadePatch& p = made.emplace_back();
  p.tileVertices = shape.Vertices;
  for (const tilemap::TileSubMesh& sub : shape.SubMeshes) p.tileTriangles.push_back(sub.Triangles);
  p.scale = scale;
  p.height = height;
  p.mesh = mesh;
  return mesh;
}

}  // namespace

void TileMarkerLook::Start() {
  const ManagerBase* field = Field();
  const tilemap::MapEntity* map = field ? field->Map() : nullptr;
  if (!map || !map->Settings) return;
  std::optional<tilemap::TileMesh> shape = map->Settings->TileCreate(true, "patch", false, 0.f, "");
  if (!shape) return;
  std::shared_ptr<engine::Mesh> mesh = Patch(*shape, Scale, Height);
  auto* renderer = gameObject()->AddComponent<engine::MeshRenderer>();
  renderer->mesh = mesh;
  renderer->materials.assign(mesh->subMeshes.size(), engine::Color(Color));
}
