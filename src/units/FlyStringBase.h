#pragma once
#include <functional>

#include "core/BasePool.h"
#include "core/GameColor.h"
#include "engine/core/Ref.h"
#include "engine/time/Routine.h"
#include "engine/ui/Text.h"

// A pooled floating combat text: it pops in over two frames while rising, rises for ShowTime
// seconds of game time, pops out over two frames and returns to its pool. It moves every frame,
// also while the game is paused.
class FlyStringBase : public PoolItemBase<FlyStringBase> {
 public:
  enum Phase { kGrowing = 0, kHolding = 1, kShrinking = 2 };

  engine::Ref<engine::Text> TextLabel;
  GameColor m_Color = GameColor::White();
  std::function<void(FlyStringBase*)> deactivateAction;
  float ShowTime = 2.f;          // game seconds held at full size
  float ySpeedBase = 1.f;
  float SizeChangeSpeed = 0.5f;  // scale change per frame
  float ySpeed = 1.f;            // canvas units risen per frame
  int type = kGrowing;

  template <class V>
  void Visit(V& v) {
    v("TextLabel", TextLabel);
    v("ShowTime", ShowTime);
    v("ySpeedBase", ySpeedBase);
    v("SizeChangeSpeed", SizeChangeSpeed);
  }

  void SetDeactivateAction(std::function<void(FlyStringBase*)> action) override { deactivateAction = std::move(action); }
  // Restarts the label: full alpha in its colour, scale 0, growing.
  void OnAllocate() override;
  // Back to the pool; a second call before it is taken again does nothing.
  void DestroySelf();
  bool InPool() const { return released_; }

  void Awake() override;
  void Update() override;

 private:
  engine::Routine Hold();
  void Rise();

  bool released_ = false;
};
