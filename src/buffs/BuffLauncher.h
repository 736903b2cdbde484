#pragma once
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "units/BuffBase.h"
#include "units/HurtData.h"

class BulletBase;
class SkillLaunchBase;

// A buff whose volleys launch skill objects of the AttackObj template, made under the battle's
// AttackEffectRoot, or pooled bullets of it that carry a hit the buff made.
class BuffLauncher : public BuffBase {
 public:
  std::string AttackSE;
  std::string AttackObj;  // skill-object or bullet template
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
  // The same with the numbers given (the owner-only Init without them); turned toward the unit
  // only when face is set.
  SkillLaunchBase* LaunchAt(Figure& owner, Figure& target, const ::SkillData* data, bool face);
  // A pooled bullet of AttackObj at ShootRoot (else the owner's body) armed with the hit; false
  // when the template makes no bullet.
  bool Shoot(Figure& owner, const HurtData& hurt);
  // The two halves of Shoot: a bullet from the pool (null when the template makes none), then
  // placed and armed.
  BulletBase* TakeBullet(Figure& owner);
  void Fire(Figure& owner, BulletBase& bullet, const HurtData& hurt);
  // Bullets at up to shots distinct random picks taken out of the copy, each with the hit made for
  // it; the clip before each pick when soundEach. Stops at a template that makes no bullet.
  void ShootPicks(Figure& owner, std::vector<engine::Ref<Figure>>& copy, int shots, bool soundEach,
                  const std::function<HurtData(Figure&)>& hit);
};

// Turns the object to face the point across the ground, so that its forward stays level.
void FaceAcrossGround(engine::Transform& object, engine::Vector3 point);
