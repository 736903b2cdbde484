#pragma once
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

// The hall's first-visit guide: step 0 points at the chapter button, step 1 (that button pressed)
// marks the hall tutorial done. The pointing hand comes with the tutorials; until then step 0
// shows nothing.
class TutorialGameHall : public engine::Component {
 public:
  static inline engine::Ref<TutorialGameHall> Instance;

  int Step = 0;
  engine::Ref<engine::GameObject> NewGameBtn;  // the hall's chapter button

  template <class V>
  void Visit(V& v) {
    v("Step", Step);
    v("NewGameBtn", NewGameBtn);
  }

  void Start() override;
  void OnDestroy() override;
  void StepAction();
};
