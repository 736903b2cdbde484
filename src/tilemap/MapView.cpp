/*
 * Creates the grid object, has the map fill it with tile copies, and shows or hides them together
 * through that one parent.
 */
#include "tilemap/MapView.h"

#include "engine/core/World.h"
#include "tilemap/Log.h"

namespace tilemap {

void MapView::Init(MapEntity& map) {
  engine::GameObject* grid = engine::NewObject("Grid", transform());
  grid->transform()->SetLocalPosition(engine::Vector3::zero);
  // The switches below work on this object even when CreateGrid makes no mesh.
  Grid = grid;
  map.CreateGrid(grid->transform());
}

void MapView::GridEnable(bool enable) {
  engine::GameObject* grid = Grid.get();
  if (!grid) {
    Log::E(std::string("Can't enable Grid state: ") + (enable ? "True" : "False") + ". It wasn't created");
    return;
  }
  grid->SetActive(enable);
}

void MapView::GridToggle() {
  engine::GameObject* grid = Grid.get();
  if (!grid) {
    Log::E("无法切换网格状态。它不是创建的");
    return;
  }
  grid->SetActive(!grid->activeSelf());
}

}  // namespace tilemap
