#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

class SelectUnknownRoomContrl;
class SelectRoomRemainsExploreContrl;

// The remains room's panel: shown by the unknown-room chooser, it starts the dig afresh and, once
// the dig has faded out, ends the event.
class SelectRoomRemains : public engine::Component {
 public:
  static constexpr float kEndDelay = 0.1f;

  engine::Ref<SelectUnknownRoomContrl> Belonger;
  engine::Ref<SelectRoomRemainsExploreContrl> ExploreContrl;

  template <class V>
  void Visit(V& v) {
    v("ExploreContrl", ExploreContrl);
  }

  void OnEnable() override;
  void Exit();
};
