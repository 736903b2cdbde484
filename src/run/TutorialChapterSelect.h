#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

// Chapter selection's first-visit guide: step 0 points at the first chapter, step 1 (a chapter
// selected) at Enter, step 2 (Enter pressed) marks the guide done. The pointing hand comes with
// the tutorials; until then the steps show nothing.
class TutorialChapterSelect : public engine::Component {
 public:
  static inline engine::Ref<TutorialChapterSelect> Instance;

  int Step = 0;

  template <class V>
  void Visit(V& v) {
    v("Step", Step);
  }

  void Start() override;
  void OnDestroy() override;
  void StepAction();
};
