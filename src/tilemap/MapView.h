#pragma once
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "tilemap/MapEntity.h"

namespace tilemap {

// The scene's visible grid: the object holding one tile mesh copy per tile.
class MapView : public engine::Component, public IMapGridView {
 public:
  engine::Ref<engine::GameObject> Grid;

  // Makes the "Grid" object under the view and fills it from the map.
  void Init(MapEntity& map);
  void GridEnable(bool enable) override;
  void GridToggle() override;

  template <class V>
  void Visit(V& v) {
    v("Grid", Grid);
  }
};

}  // namespace tilemap
