#pragma once
#include <string>

#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "units/BuffBase.h"

class SkillLaunchBase;

// A buff whose volleys launch skill objects of the AttackObj template, made under the battle's
// AttackEffectRoot.
class BuffLauncher : public BuffBase {
 public:
  std::string AttackSE;
  std::string AttackObj;  // skill-object template
  engine::Ref<engine::Transform> ShootRoot;

  template <class V>
  void Visit(V& v) {
    BuffBase::Visit(v);
    v("AttackSE", AttackSE);
    v("AttackObj", AttackObj);
    v("ShootRoot", ShootRoot);
  }

 protected:
  // A new object of AttackObj; null (with a log line) when the template makes no skill object.
  SkillLaunchBase* Create(engine::Vector3 at);
  // The launch pattern: created, initialised (with the buff's numbers when withData), aimed at the
  // unit, moved to ShootRoot and turned toward the unit.
  SkillLaunchBase* LaunchAt(Figure& owner, Figure& target, bool withData);
};

// Turns the object to face the point across the ground, so that its forward stays level.
void FaceAcrossGround(engine::Transform& object, engine::Vector3 point);
