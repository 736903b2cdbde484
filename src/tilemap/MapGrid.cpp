/*
 * Fills a parent object with one border-only tile mesh copy per grid placement, all sharing a
 * single immutable mesh.
 */
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "tilemap/Log.h"
#include "tilemap/MapEntity.h"
#include "tilemap/Spawner.h"
#include "tilemap/TileMeshView.h"

namespace tilemap {

void MapEntity::CreateGrid(engine::Transform* parent) const {
  std::optional<TileMesh> made = TileCreate(false, true, MaterialRef(), MaterialRef());
  if (!made) {
    Log::E("CreateGrid: the settings make no tile mesh; no grid");
    return;
  }
  auto mesh = std::make_shared<const TileMesh>(std::move(*made));
  engine::GameObject* cell = engine::NewObject(mesh->Name, parent);
  cell->transform()->SetLocalPosition(engine::Vector3::zero);
  // A placement whose copy could not be spawned is skipped, so the remaining tiles still appear.
  for (const GridPlacement& place : GridPlacements()) {
    engine::GameObject* copy = Spawner::Spawn(cell, place.Position, engine::Quaternion::identity, parent);
    if (!copy) continue;
    copy->SetName(place.Name);
    ShowTileMesh(*copy, mesh);  // given to each copy: renderers are not copied through fields
  }
  ShowTileMesh(*cell, mesh);
  // The cell was only the source of the copies; left active it would draw an extra tile at the
  // parent's origin.
  cell->SetActive(false);
}

}  // namespace tilemap
