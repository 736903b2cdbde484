#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "run/tutorial/TutorialFingerContrl.h"

// Chapter selection's first-visit guide: step 0 points the hand at the first chapter, step 1 (a
// chapter selected) at Enter, step 2 (Enter pressed) marks the guide done and puts the hand away.
class TutorialChapterSelect : public engine::Component {
 public:
  static inline engine::Ref<TutorialChapterSelect> Instance;

  int Step = 0;
  engine::Ref<TutorialFingerContrl> Finger;

  template <class V>
  void Visit(V& v) {
    v("Step", Step);
    v("Finger", Finger);
  }

  void Start() override;
  void OnDestroy() override;
  void StepAction();
};
