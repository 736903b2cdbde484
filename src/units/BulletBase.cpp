/*
 * Carries one hit to the units it touches and waits in a pool between flights. OnAllocate resets
 * the flight state and Init then arms the bullet; until it does, Update and OnTriggerEnter return
 * at once, because both check Inited. Update moves the bullet, OnTriggerEnter delivers the hit and
 * counts penetrations, and either can finish the flight through DestroySelf, which hands the
 * bullet back by deactivateAction.
 */
#include "units/BulletBase.h"

#include <typeinfo>

#include "core/GameModel.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/data/Log.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/time/Time.h"
#include "units/BulletTargets.h"

void BulletBase::Awake() {
  // The template's count is the one every flight starts with.
  templatePenetrations_ = m_NumberOfPenetrations;
  if (!GetComponent<engine::Collider>())
    gameObject()->AddComponent<engine::SphereCollider>([this](engine::SphereCollider& c) {
      c.isTrigger = true;
      c.radius = ColliderRadius;
    });
  if (!Sprite.empty() && !HasOwnBody()) {
    engine::GameObject* body = engine::NewObject("Body", transform());
    body->AddComponent<engine::SpriteRenderer>([this](engine::SpriteRenderer& s) {
      s.sprite = Sprite;
      // Length first, then width: the defaults give 0.6 by 0.15.
      s.size = {SpriteSize, SpriteSize * SpriteAspect};
      s.billboard = SpriteFacesCamera;
    });
    // Otherwise its length lies along the flight (+z), flat on the ground.
    if (!SpriteFacesCamera) body->transform()->SetLocalEulerAngles({90.f, -90.f, 0.f});
  }
}

// A plain sprite among the children is the template's own body; a buff's mark (a sprite of its own
// kind) is not.
bool BulletBase::HasOwnBody() const {
  for (const engine::SpriteRenderer* s : GetComponentsInChildren<engine::SpriteRenderer>(true))
    if (typeid(*s) == typeid(engine::SpriteRenderer)) return true;
  return false;
}

void BulletBase::OnAllocate() {
  Inited = false;
  released_ = false;
  lifeTime = kLifeTime;
  // Hits count this down, so a reused bullet would otherwise start with what its last flight left.
  m_NumberOfPenetrations = templatePenetrations_;
  transform()->SetLocalScale(engine::Vector3::one);
  m_AttackObjList.clear();
  if (!AttackSE.empty() && Battle()) Battle()->PlaySound(AttackSE);
}

void BulletBase::Init(const ::HurtData& hurt) {
  Inited = true;
  HurtData = hurt;
  m_Target = hurt.m_Victim;
  if (Figure* murderer = hurt.m_Murderer.get()) m_Team = bullet_targets::TeamOf(*murderer);
  else engine::Log::Warn("bullet armed without an attacker keeps its side");
}

void BulletBase::DestroySelf() {
  Inited = false;
  if (released_) return;
  // Set before the action runs, so a DestroySelf called from inside it returns early.
  released_ = true;
  if (deactivateAction) deactivateAction(this);
}

void BulletBase::Update() {
  if (GameModel::isPause || !Inited) return;
  const float dt = engine::Time::deltaTime();
  // Straight flight alone spends lifeTime; a homing bullet flies on until its hits are used up or
  // its target is gone.
  if (MoveType == BULLET_MOVE_TYPE::FOWARD) {
    transform()->SetPosition(transform()->position() + transform()->forward() * (m_MoveSpeed * dt));
    lifeTime -= dt;
    if (lifeTime <= 0.f) DestroySelf();
    return;
  }
  Figure* target = m_Target.get();
  if (!target || bullet_targets::IsGone(*target)) {
    DestroySelf();
    return;
  }
  const engine::Vector3 aim = bullet_targets::PositionOf(*target) + TargetOffset;
  const engine::Vector3 pos = transform()->position();
  const engine::Vector3 way = aim - pos;
  // Closer than about 0.00001 units there is no usable direction to turn to, so the last rotation
  // stays.
  if (way.sqrMagnitude() > 1e-10f) transform()->SetRotation(engine::Quaternion::LookRotation(way));
  transform()->SetPosition(engine::Vector3::MoveTowards(pos, aim, m_MoveSpeed * dt));
}

void BulletBase::OnTriggerEnter(engine::Collider* other) {
  // A bullet back in its pool (or never armed) meets nothing, even later in the same step.
  if (!Inited || !other) return;
  Figure* unit = bullet_targets::UnitOn(*other->gameObject());
  if (!unit || unit == HurtData.m_Murderer.get()) return;
  // A straight flyer passes through its own side; a homing one passes through everyone but its
  // target, enemies in its way included.
  if (MoveType == BULLET_MOVE_TYPE::FOWARD && bullet_targets::TeamOf(*unit) == m_Team) return;
  if (MoveType == BULLET_MOVE_TYPE::MOVE_TO_TARGET && unit != m_Target.get()) return;

  if (BattleContext* battle = Battle()) {
    battle->Hit(*unit, HurtData);
    if (!AttackEffect.empty()) battle->CreateEffect(AttackEffect, transform()->position());
  }
  if (!Inited) return;  // returned meanwhile
  // With 2, the first two hits lower the count to 1 and 0 and the third ends the flight; -1 is
  // never lowered.
  if (m_NumberOfPenetrations == 0.f) DestroySelf();
  else if (m_NumberOfPenetrations != -1.f) m_NumberOfPenetrations -= 1.f;
}
