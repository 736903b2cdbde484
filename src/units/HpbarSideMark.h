#pragma once
#include <cmath>
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

class Hpbar;

// A buff's mark that sits at one end of its unit's HP bar. The bar is kept over the unit as drawn;
// a mark hung at a fixed offset over the unit drifts sideways under the perspective camera, by a
// neighbour's bar or off the field's edge. A unit without a bar in the world (a boss with the
// screen's bar) keeps the mark where its template put it.
//
// The bar places its marks right after itself (a unit carries several, and most frames nothing
// moved), so a mark takes no frame step of its own.
class HpbarSideMark : public engine::Component {
 public:
  float Side = 1.f;  // 1 beyond the right end, -1 before the left end
  float Gap = 14.f;  // in the bar's own units, from its end to the mark's centre

  template <class V>
  void Visit(V& v) {
    v("Side", Side);
    v("Gap", Gap);
  }

  // Joins its unit's bar; a unit that gets its bar later hands the mark to it then.
  void Start() override;
  // Shown again, it is placed with its bar's next placing.
  void OnEnable() override;

 private:
  friend class Hpbar;
  // Content gives a side and a gap; a side is only its sign, a gap that is no number none.
  float SideSign() const { return Side < 0.f ? -1.f : 1.f; }
  float GapOrNone() const { return std::isfinite(Gap) ? Gap : 0.f; }

  engine::Ref<Hpbar> bar_;      // the bar that places the mark
  std::uint64_t placedAt_ = 0;  // bar_'s change stamp when the mark was last placed
};
