#include "buffs/BuffLauncher.h"

#include "buffs/SkillLaunchBase.h"
#include "core/GameLog.h"
#include "engine/core/World.h"
#include "engine/data/Template.h"
#include "engine/math/Quaternion.h"
#include "units/Figure.h"

using engine::Vector3;

SkillLaunchBase* BuffLauncher::Create(Vector3 at) {
  if (AttackObj.empty()) return nullptr;
  BattleContext* battle = master ? master->Battle() : nullptr;
  engine::GameObject* go = engine::Instantiate(AttackObj, battle ? battle->AttackEffectRoot() : nullptr, at);
  if (!go) return nullptr;
  auto* skill = go->GetComponent<SkillLaunchBase>();
  if (!skill) {
    GameLog("技能物体模板没有技能组件：" + AttackObj);
    engine::Destroy(go);
  }
  return skill;
}

SkillLaunchBase* BuffLauncher::LaunchAt(Figure& owner, Figure& target, bool withData) {
  SkillLaunchBase* skill = Create(owner.Position());
  if (!skill) return nullptr;
  if (withData) skill->Init(owner, SkillData);
  else skill->Init(owner);
  skill->SetTarget(&target);
  if (ShootRoot) skill->transform()->SetPosition(ShootRoot->position());
  FaceAcrossGround(*skill->transform(), target.Position());
  return skill;
}

void FaceAcrossGround(engine::Transform& object, Vector3 point) {
  Vector3 across = point - object.position();
  across.y = 0.f;
  if (across.sqrMagnitude() < 1e-8f) return;
  object.SetRotation(engine::Quaternion::LookRotation(across.normalized()));
}
