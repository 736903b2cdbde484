/*
 * Turns a TileMesh into an engine mesh plus one colour per sub-mesh, keeping the source mesh on a
 * TileMeshView beside the renderer. Both components are added on first use and reused afterwards.
 */
#include "tilemap/TileMeshView.h"

#include "engine/core/GameObject.h"
#include "engine/render/Mesh.h"
#include "tilemap/Log.h"

namespace tilemap {

namespace {

// An empty name yields the clear colour without a log line; only a text that fails to parse is
// reported.
engine::Color MaterialColor(const MaterialRef& material) {
  engine::Color c = engine::Color::Clear();
  if (!material.empty() && !engine::Color::FromHex(material.c_str(), &c))
    Log::E("TileMesh: material \"" + material + "\" is not a colour (#RRGGBB or #RRGGBBAA); not drawn");
  return c;
}

}  // namespace

void ShowTileMesh(engine::GameObject& object, std::shared_ptr<const TileMesh> mesh) {
  auto* view = object.GetComponent<TileMeshView>();
  if (!view) view = object.AddComponent<TileMeshView>();
  view->Mesh = std::move(mesh);
  auto* renderer = object.GetComponent<engine::MeshRenderer>();
  if (!renderer) renderer = object.AddComponent<engine::MeshRenderer>();
  // Emptied before the null check, so passing no mesh removes the earlier look.
  renderer->mesh.reset();
  renderer->materials.clear();
  if (!view->Mesh) return;
  auto drawn = std::make_shared<engine::Mesh>();
  drawn->vertices = view->Mesh->Vertices;
  for (const TileSubMesh& sub : view->Mesh->SubMeshes) {
    // Pushed in pairs: sub-mesh i is drawn with material i.
    drawn->subMeshes.push_back(sub.Triangles);
    renderer->materials.push_back(MaterialColor(sub.Material));
  }
  renderer->mesh = std::move(drawn);
}

}  // namespace tilemap
