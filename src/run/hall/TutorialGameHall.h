#pragma once
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "run/tutorial/TutorialFingerContrl.h"

// The hall's first-visit guide: step 0 points the hand at the chapter button, step 1 (that button
// pressed) marks the hall tutorial done and puts the hand away.
class TutorialGameHall : public engine::Component {
 public:
  static inline engine::Ref<TutorialGameHall> Instance;

  int Step = 0;
  engine::Ref<TutorialFingerContrl> Finger;
  engine::Ref<engine::GameObject> NewGameBtn;  // the hall's chapter button

  template <class V>
  void Visit(V& v) {
    v("Step", Step);
    v("Finger", Finger);
    v("NewGameBtn", NewGameBtn);
  }

  void Start() override;
  void OnDestroy() override;
  void StepAction();
};
