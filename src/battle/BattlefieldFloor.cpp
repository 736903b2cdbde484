/*
 * Lays one coloured object under each map tile when the scene starts. All of them share a single
 * mesh built from the map settings and differ in position and fill colour. Without a manager, a
 * map or its settings nothing is drawn.
 */
#include "battle/BattlefieldFloor.h"

#include <memory>

#include "engine/core/World.h"
#include "engine/render/Mesh.h"
#include "tilemap/TileText.h"

namespace {
const engine::Color kRim{0.12f, 0.13f, 0.16f, 1.f};
}

void BattlefieldFloor::Start() {
  tilemap::MapEntity* map = Manager ? Manager->Map() : nullptr;
  if (!map || !map->Settings) return;
  // Border ring first, then the inner polygon, as the tile mesh lists them.
  std::optional<tilemap::TileMesh> shape = map->Settings->TileCreate(true, "inner", true, BorderSize, "rim");
  if (!shape) return;
  auto mesh = std::make_shared<engine::Mesh>();
  mesh->vertices = shape->Vertices;
  std::vector<bool> isRim;
  for (std::size_t i = 0; i < shape->SubMeshes.size(); ++i) {
    mesh->SetTriangles(shape->SubMeshes[i].Triangles, static_cast<int>(i));
    // Kept in submesh order, because material i paints submesh i. With the rim listed first this
    // is {true, false}, and every tile gets the rim colour, then its fill.
    isRim.push_back(shape->SubMeshes[i].Material == "rim");
  }
  for (const auto& [pos, tile] : map->Tiles) {
    if (!tile) continue;
    // Grey stays for a tile that has no preset.
    engine::Color fill = engine::Color::Grey();
    if (tile->Preset) fill = {tile->Preset->MapColor.r, tile->Preset->MapColor.g, tile->Preset->MapColor.b, 1.f};
    engine::GameObject* go = engine::NewObject("Floor " + tilemap::CoordinateText(tile->Position()), transform());
    go->transform()->SetPosition(tile->WorldPos + engine::Vector3{0.f, Height, 0.f});
    auto* renderer = go->AddComponent<engine::MeshRenderer>();
    renderer->mesh = mesh;
    for (bool rim : isRim) renderer->materials.push_back(rim ? kRim : fill);
    ++tiles_;
  }
  // The grid lines go over the floor: meshes draw in the order they were made.
  if (tilemap::MapView* view = Manager->MapView.get(); view && !view->Grid) view->Init(*map);
}
