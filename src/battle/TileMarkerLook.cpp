#include "battle/TileMarkerLook.h"

#include <memory>

#include "battle/ManagerBase.h"
#include "engine/core/World.h"
#include "engine/render/Mesh.h"

void TileMarkerLook::Start() {
  const ManagerBase* field = engine::FindObjectOfType<ManagerBase>(true);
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
