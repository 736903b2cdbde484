#pragma once
#include <memory>
#include <string>
#include <vector>

#include "battle/RunScreens.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

// Stand-in for the tutorial controller until its steps exist: plain state that the battle
// manager reads at scene start, with its calls counted.
class StandInTutorialContrl : public engine::Component, public ITutorialContrl {
 public:
  int Step = 0;
  int InitCount = 0;
  std::vector<int> Actions;  // what ActionReceiver was told, in order

  template <class V>
  void Visit(V& v) {
    v("Step", Step);
  }

  void Awake() override { ITutorialContrl::Instance = engine::InterfaceRef<ITutorialContrl>(this); }
  int GetStep() const override { return Step; }
  void SetStep(int step) override { Step = step; }
  void Init() override { ++InitCount; }
  void ActionReceiver(int action) override { Actions.push_back(action); }
};
