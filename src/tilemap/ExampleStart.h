#pragma once
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/input/Input.h"
#include "tilemap/MapEntity.h"
#include "tilemap/MapSettings.h"
#include "tilemap/MapView.h"

namespace tilemap {

class UnitMove;

// Starts the example level: builds the map from its settings, shows the grid and hands the map to
// the unit. The grid key toggles the grid.
class ExampleStart : public engine::Component {
 public:
  // Content path of the grid settings, loaded at start when Map is unset.
  std::string MapName;
  std::shared_ptr<MapSettings> Map;
  engine::KeyCode GridToggle = engine::KeyCode::G;
  engine::Ref<tilemap::MapView> MapView;
  engine::Ref<UnitMove> Unit;

  template <class V>
  void Visit(V& v) {
    v("Map", MapName);
    v("GridToggle", GridToggle);
    v("MapView", MapView);
    v("Unit", Unit);
  }

  // None until started, or when the settings could not be had.
  tilemap::MapEntity* MapEntity() const { return map_.get(); }

  void Start() override;
  void Update() override;
  void OnDestroy() override;

 private:
  std::unique_ptr<tilemap::MapEntity> map_;
};

}  // namespace tilemap
