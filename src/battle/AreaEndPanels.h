#pragma once
#include <vector>

#include "battle/RunScreens.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/time/Routine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Layout.h"
#include "engine/ui/RectTransform.h"

// The area-cleared panel: back to chapter selection at the end of a chapter or of the tower, or
// on to the next tower level.
class CongratulationInterface : public engine::Component, public ICongratulation {
 public:
  engine::Ref<engine::Button> EndLevel;
  engine::Ref<engine::Button> GoNext;

  template <class V>
  void Visit(V& v) {
    v("EndLevel", EndLevel);
    v("GoNext", GoNext);
  }

  void Awake() override;
  void Open(UI_CLOSE_EVENT) override { gameObject()->SetActive(true); }
  void Set(bool end) override;
  void End();
  void TowerNextArea();
};

// The popup naming what the player has just unlocked for good: unit cards (type 0) or relics.
class UnLockInterface : public engine::Component {
 public:
  static constexpr float kCardScale = 0.4f;
  static constexpr float kStartWait = 0.5f;
  static constexpr float kItemStep = 0.1f;

  engine::Ref<engine::RectTransform> GetItemRoot;
  engine::Ref<engine::ContentSizeFitter> BackFitter;
  engine::Ref<engine::Button> Button;
  std::vector<engine::Ref<engine::GameObject>> ItemList;

  template <class V>
  void Visit(V& v) {
    v("GetItemRoot", GetItemRoot);
    v("BackFitter", BackFitter);
    v("Button", Button);
  }

  void Awake() override;
  void GetData(int type, const std::vector<int>& ids);
  void End();

 private:
  engine::RoutineHandle show_;
  engine::Routine Show();
};
