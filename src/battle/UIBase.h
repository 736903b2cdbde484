#pragma once
#include "core/Enums.h"
#include "engine/core/Component.h"

// What a screen does when it closes; a default value closes (关闭).
struct UICloseData {
  UI_CLOSE_EVENT CloseEvent = UI_CLOSE_EVENT::关闭;

  template <class V>
  void Visit(V& v) {
    v("CloseEvent", CloseEvent);
  }
};

// Base of the screens that a run step or a reward pick opens: it remembers where control goes
// back to when the screen closes.
class UIBase : public engine::Component {
 public:
  ::UICloseData UICloseData;

  template <class V>
  void Visit(V& v) {
    v("UICloseData", UICloseData);
  }

  void SetCloseData(UI_CLOSE_EVENT eventType) { UICloseData.CloseEvent = eventType; }
  // Hides the screen, then runs the recorded close action.
  virtual void UICloseEvent();
};
