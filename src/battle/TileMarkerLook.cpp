#include "battle/TileMarkerLook.h"

#include <memory>

#include "battle/ManagerBase.h"
#include "engine/core/World.h"
#include "engine/render/Mesh.h"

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

}  // namespace

void TileMarkerLook::Start() {
  const ManagerBase* field = Field();
  const tilemap::MapEntity* map = field ? field->Map() : nullptr;
  if (!map || !map->Settings) return;
  std::optional<tilemap::TileMesh> shape = map->Settings->TileCreate(true, "patch", false, 0.f, "");
  if (!shape) return;
  auto mesh = std::make_shared<engine::Mesh>();
  for (const engine::Vector3& v : shape->Vertices)
    mesh->vertices.push_back({v.x * Scale, v.y * Scale + Height, v.z * Scale});
  for (std::size_t i = 0; i < shape->SubMeshes.size(); ++i)
    mesh->SetTriangles(shape->SubMeshes[i].Triangles, static_cast<int>(i));
  auto* renderer = gameObject()->AddComponent<engine::MeshRenderer>();
  renderer->mesh = mesh;
  renderer->materials.assign(mesh->subMeshes.size(), engine::Color(Color));
}
