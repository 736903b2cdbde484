/*
 * Turns a buff's template into something that flies or acts, by two routes. LaunchAt builds a
 * skill object through Create, initialises it, aims it and places it. Shoot takes a bullet from
 * the battle and arms it with a finished hit, and ShootPicks repeats that over random targets.
 * Both routes prefer ShootRoot as the starting point and report a template that yields nothing by
 * null or false.
 */
#include "buffs/BuffLauncher.h"

#include "buffs/SkillLaunchBase.h"
#include "core/GameLog.h"
#include "units/CombatSupport.h"
#include "engine/core/World.h"
#include "engine/data/Template.h"
#include "engine/math/Quaternion.h"
#include "units/BulletBase.h"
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
    // An object without the skill component is removed again, so a wrong template leaves nothing
    // behind in the battle.
    engine::Destroy(go);
  }
  return skill;
}

SkillLaunchBase* BuffLauncher::LaunchAt(Figure& owner, Figure& target, bool withData) {
  return LaunchAt(owner, target, withData ? &SkillData : nullptr, true);
}

SkillLaunchBase* BuffLauncher::LaunchAt(Figure& owner, Figure& target, const ::SkillData* data, bool face) {
  SkillLaunchBase* skill = Create(owner.Position());
  if (!skill) return nullptr;
  if (data) skill->Init(owner, *data);
  else skill->Init(owner);
  skill->SetTarget(&target);
  // Moved before it is turned, because the facing is measured from the object's own position.
  if (ShootRoot) skill->transform()->SetPosition(ShootRoot->position());
  if (face) FaceAcrossGround(*skill->transform(), target.Position());
  return skill;
}

BulletBase* BuffLauncher::TakeBullet(Figure& owner) {
  BattleContext* battle = owner.Battle();
  return battle ? battle->CreateBullet(AttackObj) : nullptr;
}

void BuffLauncher::Fire(Figure& owner, BulletBase& bullet, const HurtData& hurt) {
  const engine::Vector3 offset = combat::BulletOffset(owner);
  // Placed before Init, so the bullet is already at its start when the hit arms it.
  bullet.transform()->SetPosition(ShootRoot ? ShootRoot->position() : owner.Position() + offset);
  bullet.Init(hurt);
}

bool BuffLauncher::Shoot(Figure& owner, const HurtData& hurt) {
  BulletBase* bullet = TakeBullet(owner);
  if (!bullet) return false;
  Fire(owner, *bullet, hurt);
  return true;
}

void BuffLauncher::ShootPicks(Figure& owner, std::vector<engine::Ref<Figure>>& copy, int shots, bool soundEach,
                              const std::function<HurtData(Figure&)>& hit) {
  // Watches the owner without relying on the reference: if a shot or the making of a hit removes
  // it, the loop stops.
  const engine::Ref<Figure> keep(&owner);
  for (int i = 0; i < shots && keep; ++i) {
    if (soundEach) combat::Sound(owner.Battle(), AttackSE);
    const std::vector<engine::Ref<Figure>> pick = combat::RandomPicks(copy, 1);
    if (pick.empty()) return;
    // A pick that has vanished uses up its shot without firing.
    if (pick.front() && !Shoot(owner, hit(*pick.front()))) return;
  }
}

void FaceAcrossGround(engine::Transform& object, Vector3 point) {
  Vector3 across = point - object.position();
  across.y = 0.f;
  // A point straight above or below leaves no direction, so the old rotation stays. Otherwise only
  // the level part counts: from (0, 1, 0) to (3, 5, 4) the object faces (0.6, 0, 0.8).
  if (across.sqrMagnitude() < 1e-8f) return;
  object.SetRotation(engine::Quaternion::LookRotation(across.normalized()));
}
