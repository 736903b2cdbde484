#pragma once
#include <vector>

#include "battle/RunScreens.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "run/tutorial/TutorialFingerContrl.h"

class SelectHeroContrl;

// Hero selection's first-visit guide, in the first chapter before the first hero choice: step 0
// points at the first hero and holds Enter back, step 1 (hero 1000 chosen) at the hero's first
// skill, step 2 (a skill tapped) gives Enter back, marks the guide done and puts the hand away.
class TutorialSelectHero : public engine::Component, public ITutorialSelectHero {
 public:
  int Step = 0;
  engine::Ref<TutorialFingerContrl> Finger;
  std::vector<engine::Ref<engine::GameObject>> TutorialObjList;  // its texts, by number

  template <class V>
  void Visit(V& v) {
    v("Step", Step);
    v("Finger", Finger);
    v("TutorialObjList", TutorialObjList);
  }

  void Awake() override;
  int GetStep() const override { return Step; }
  void StepAction() override;

 private:
  // The hero screen it lies in.
  SelectHeroContrl* Screen() const;
};
