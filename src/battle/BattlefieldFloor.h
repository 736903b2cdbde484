#pragma once
#include "battle/ManagerBase.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/render/Color.h"

// The battlefield's floor: every tile of the manager's map drawn in its kind's colour with a dark
// rim, so the player sees the friendly and the enemy halves, then the view's grid over it when the
// scene has no grid of its own. Built once when it starts, which is after the manager has built
// the map (the scene creates it later).
class BattlefieldFloor : public engine::Component {
 public:
  engine::Ref<ManagerBase> Manager;
  float BorderSize = 0.08f;
  float Height = -0.01f;  // just below the grid lines and the units

  template <class V>
  void Visit(V& v) {
    v("Manager", Manager);
    v("BorderSize", BorderSize);
    v("Height", Height);
  }

  void Start() override;
  int TileCount() const { return tiles_; }

 private:
  int tiles_ = 0;
};
