#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/physics/Collider2D.h"
#include "engine/time/Routine.h"

class SelectRoomRemainsExploreContrl;

// The shovel's hit detector: a dig opens a short window in which its trigger box may meet one
// reward zone; a window that closes untouched is a miss.
class SelectRoomRemainsShovel : public engine::Component {
 public:
  static constexpr float kMissWindow = 0.1f;

  engine::Ref<SelectRoomRemainsExploreContrl> belonger;
  engine::Ref<engine::BoxCollider2D> TriggerBox;
  engine::RoutineHandle PendingStep;
  bool Get = false;

  template <class V>
  void Visit(V& v) {
    v("TriggerBox", TriggerBox);
  }

  void Init(SelectRoomRemainsExploreContrl* contrl);
  // A dig: the trigger box on and the miss window (re)started.
  void Touch();
  void OnTriggerEnter2D(engine::Collider2D* other) override;

 private:
  void EndDig();
};
