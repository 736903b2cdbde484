#pragma once
#include "core/Enums.h"
#include "core/SkillConfigs.h"
#include "engine/core/Component.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Layers.h"

// A debugging aid: logs the pick mask every frame and, for a unit-aimed skill, what the pointer's
// ray meets. No shipped scene carries it.
class SkillSelectContrl : public engine::Component {
 public:
  static constexpr float kRayLength = 16.f;

  ACTIVE_TARGET_TYPE TargetType = ACTIVE_TARGET_TYPE::UNIT;
  engine::RaycastHit hit;
  engine::LayerMask RayMask;
  ::ActiveSkillData ActiveSkillData;

  template <class V>
  void Visit(V& v) {
    v("TargetType", TargetType);
    v("ActiveSkillData", ActiveSkillData);
  }

  void Start() override;
  void Update() override;
};
