#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"

class SelectUnknownRoomContrl;

// Stands in for an event room's panel until the room is built: it names the room and its "继续"
// ends the event through the chooser it lies in.
class StandInEventRoom : public engine::Component {
 public:
  static constexpr float kEndDelay = 0.1f;

  engine::Ref<SelectUnknownRoomContrl> m_Belonger;
  engine::Ref<engine::Button> ContinueBtn;

  template <class V>
  void Visit(V& v) {
    v("ContinueBtn", ContinueBtn);
  }

  void Awake() override;
  void Continue();
};
