#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/RectTransform.h"

// The aiming arrow while a consumable is dragged: a straight shaft from the arrow's own position
// to the pointer with a two-stroke head at the pointer, laid out every frame while shown.
class StraightArrow : public engine::Component {
 public:
  engine::Ref<engine::RectTransform> Shaft;
  engine::Ref<engine::RectTransform> HeadLeft;
  engine::Ref<engine::RectTransform> HeadRight;
  float headLength = 34.f;

  template <class V>
  void Visit(V& v) {
    v("Shaft", Shaft);
    v("HeadLeft", HeadLeft);
    v("HeadRight", HeadRight);
    v("headLength", headLength);
  }

  void LateUpdate() override;
};
