/*
 * Moves a test projectile along its own forward direction and damages units it touches. Init
 * places it at the owner plus the battle's bullet offset and fixes its power; Update then moves it
 * and spends lifeTime, and contacts turn the power into hits. The other object here just remembers
 * its owner.
 */
#include "buffs/SkillTestObjects.h"

#include "core/GameModel.h"
#include "engine/core/GameObject.h"
#include "engine/math/Mathf.h"
#include "engine/physics/Collider.h"
#include "engine/time/Time.h"
#include "units/CombatSupport.h"
#include "units/Figure.h"
#include "units/BattleContext.h"

void ActiveSkill_2::Init(Figure& owner) { m_Belonger = &owner; }

void Skill_Test2::Init(Figure& owner) {
  m_Belonger = &owner;
  Inited = true;
  const engine::Vector3 offset = owner.Battle() ? owner.Battle()->BulletOffset() : engine::Vector3{};
  transform()->SetPosition(owner.Position() + offset);
  // 2.5 x ATK rounded, with a floor of 1: ATK 10 gives 25 and ATK 0 gives 1.
  SkillPower = engine::Mathf::Max(engine::Mathf::Round(owner.PlayerAttribute.attributeCurrent.ATK * 2.5f), 1.f);
}

void Skill_Test2::Update() {
  // A pause stops both movement and lifetime, so the shot resumes with the seconds it had left.
  if (GameModel::isPause || !Inited) return;
  const float dt = engine::Time::deltaTime();
  transform()->SetPosition(transform()->position() + transform()->forward() * (m_MoveSpeed * dt));
  lifeTime -= dt;
  if (lifeTime <= 0.f) DestroySelf();
}

void Skill_Test2::OnTriggerEnter(engine::Collider* other) {
  if (!other) return;
  Figure* unit = other->gameObject()->GetComponent<Figure>();
  if (!unit) return;
  HurtData hurt = combat::MakeHit(combat::HitFamily::Strike, SkillPower, DAMAGE_TYPE::NORMAL, m_Belonger.get(), *unit);
  hurt.DamageKind = DAMAGE_KIND::NORMAL;
  unit->Damage(std::move(hurt));
}
