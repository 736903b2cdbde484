#pragma once
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

class Figure;
class Hpbar;
namespace engine {
class Component;
class RectTransform;
}

// A buff's mark that sits at one end of its unit's HP bar. The bar is kept over the unit as drawn;
// a mark hung at a fixed offset over the unit drifts sideways under the perspective camera, by a
// neighbour's bar or off the field's edge. A unit without a bar in the world (a boss with the
// screen's bar) keeps the mark where its template put it.
class HpbarSideMark : public engine::Component {
 public:
  float Side = 1.f;  // 1 beyond the right end, -1 before the left end
  float Gap = 14.f;  // in the bar's own units, from its end to the mark's centre

  template <class V>
  void Visit(V& v) {
    v("Side", Side);
    v("Gap", Gap);
  }

  void LateUpdate() override;

 private:
  Hpbar* Bar();

  engine::Ref<Figure> unit_;
  // The unit's bar when last looked at, hung in the world or not, so a bar that stays is not cast
  // again each frame; a bar cleared or replaced takes what was kept of it along.
  engine::Ref<engine::Component> seen_;
  engine::Ref<Hpbar> bar_;                      // the seen bar, when it hangs in the world
  engine::Ref<engine::RectTransform> barRect_;  // bar_'s own rect
  bool looked_ = false;
  std::uint64_t placedAt_ = 0;  // bar_'s change stamp when the mark was last placed
};
