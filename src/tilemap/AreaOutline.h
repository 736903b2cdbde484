#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"
#include "engine/render/Color.h"
#include "engine/render/ColorJson.h"
#include "tilemap/LineDrawer.h"

namespace tilemap {

class MapEntity;

// The example unit's walkable area: its border drawn as a line just above the ground.
class AreaOutline : public engine::Component {
 public:
  static constexpr float Offset = 0.01f;

  engine::Ref<LineDrawer> Line;
  engine::Color ActiveColor{1.f, 1.f, 1.f, 1.f};
  engine::Color InactiveColor{1.f, 1.f, 1.f, 0.4f};

  template <class V>
  void Visit(V& v) {
    v("Line", Line);
    v("ActiveColor", ActiveColor);
    v("InactiveColor", InactiveColor);
  }

  // A line of its own when the template names none.
  void Awake() override;
  // World points on the grid's plane; a map without settings draws nothing (logged).
  void Show(const std::vector<engine::Vector3>& points, const MapEntity& map);
  void ActiveState();
  void InactiveState();
  void Hide();

 private:
  LineDrawer* EnsureLine();
};

}  // namespace tilemap
