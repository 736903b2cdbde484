#pragma once
#include "core/Enums.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"

// The placement indicator: a one-tile box and a box for big units.
class IndicatorBox : public engine::Component {
 public:
  engine::Ref<engine::GameObject> Normal;
  engine::Ref<engine::GameObject> Big;

  template <class V>
  void Visit(V& v) {
    v("Normal", Normal);
    v("Big", Big);
  }

  void ShowBox(engine::Vector3 position, SHAPE shape);
  void Hide();
};
