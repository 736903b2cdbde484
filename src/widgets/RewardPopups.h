#pragma once
#include "core/Enums.h"
#include "core/ValueRecords.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

// Small screen pieces that show a gain or a miss; each hides or destroys itself when done.

// A miss: the icon shakes for a moment, waits, then fades out and is destroyed.
class UI_False : public engine::Component {
 public:
  static constexpr float kShakeReach = 0.05f;
  static constexpr float kShakeStep = 0.01f;

  engine::Ref<engine::Image> Icon;
  engine::Ref<engine::CanvasGroup> GroupFader;
  float time = 1.f;
  float shakeTime = 0.2f;
  float shakeTimer = 0.f;

  template <class V>
  void Visit(V& v) {
    v("Icon", Icon);
    v("GroupFader", GroupFader);
    v("time", time);
    v("shakeTime", shakeTime);
    v("shakeTimer", shakeTimer);
  }

  void Update() override;
};

// A reward with its icon, name and amount.
class GeneralRewardIcon : public engine::Component {
 public:
  RewardData Data;
  engine::Ref<engine::Image> Image;
  engine::Ref<engine::Text> Name;
  engine::Ref<engine::Text> Number;
  int Arg1 = 0;  // the relic or consumable shown

  template <class V>
  void Visit(V& v) {
    v("Image", Image);
    v("Name", Name);
    v("Number", Number);
    v("Arg1", Arg1);
  }

  void SetData(REWARD type, int number);
  void SetData(REWARD type, int number, int id);
  // An unknown relic or consumable keeps the icon and name as they are, with a line.
  void Init(REWARD type, int number);
};

// A spark that flies to a target, slowing as it nears, pops the target on arrival and goes.
class GetRewardEffect : public engine::Component {
 public:
  static constexpr float kArrival = 30.f;
  static constexpr float kStepShare = 0.05f;

  float moveSpeed = 0.f;
  engine::Ref<engine::Transform> Target;
  bool MoveToTarget = false;

  template <class V>
  void Visit(V& v) {
    v("moveSpeed", moveSpeed);
    v("Target", Target);
    v("MoveToTarget", MoveToTarget);
  }

  void MoveTo(engine::Transform* target);
  void EndAction();
  void Update() override;
};
