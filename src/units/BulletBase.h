#pragma once
#include <functional>
#include <string>
#include <vector>

#include "core/BasePool.h"
#include "core/Enums.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"
#include "engine/physics/Collider.h"
#include "units/BattleContext.h"
#include "units/HurtData.h"

class Figure;

// A pooled projectile carrying one hit. It homes on its target or flies straight ahead, delivers the
// hit when its trigger touches a unit, and returns to its pool on its last hit, when its time runs
// out or when its target is gone. Its hits, hit effects and sound go through the battle of its pool.
class BulletBase : public PoolItemBase<BulletBase>, public BattlePart {
 public:
  ::HurtData HurtData;
  TEAM m_Team = TEAM::FRIEND;
  engine::Ref<Figure> m_Target;
  float m_MoveSpeed = 15.f;
  std::string AttackSE;      // sound clip played each time it is taken
  std::string AttackEffect;  // effect template played where it hits
  std::function<void(BulletBase*)> deactivateAction;
  bool Inited = false;
  BULLET_MOVE_TYPE MoveType = BULLET_MOVE_TYPE::MOVE_TO_TARGET;
  float lifeTime = 2.f;
  // 0 stops at the first hit, -1 passes through all, n passes through n units.
  float m_NumberOfPenetrations = 0.f;
  std::vector<engine::Ref<Figure>> m_AttackObjList;
  // The look, used when the template brings no renderer or collider of its own.
  std::string Sprite;
  float SpriteSize = 0.6f;     // length
  float SpriteAspect = 0.25f;  // width over length
  bool SpriteFacesCamera = false;  // round art (sparks, fireballs) faces the camera; arrows lie along the flight
  float ColliderRadius = 0.25f;

  // Added to a homing target's position to aim at its body (the battle's BulletOffset).
  static inline engine::Vector3 TargetOffset{0.f, 0.5f, 0.f};
  static constexpr float kLifeTime = 2.f;

  template <class V>
  void Visit(V& v) {
    v("m_MoveSpeed", m_MoveSpeed);
    v("AttackSE", AttackSE);
    v("AttackEffect", AttackEffect);
    v("MoveType", MoveType);
    v("m_NumberOfPenetrations", m_NumberOfPenetrations);
    v("Sprite", Sprite);
    v("SpriteSize", SpriteSize);
    v("SpriteAspect", SpriteAspect);
    v("SpriteFacesCamera", SpriteFacesCamera);
    v("ColliderRadius", ColliderRadius);
  }

  // Arms the bullet with a copy of the hit; the caller has placed and turned it first.
  void Init(const ::HurtData& hurt);

  void SetDeactivateAction(std::function<void(BulletBase*)> action) override { deactivateAction = std::move(action); }
  void OnAllocate() override;
  void Awake() override;
  void Update() override;
  void OnTriggerEnter(engine::Collider* other) override;

  // Back to the pool, disarmed; a second call before it is taken again does nothing.
  void DestroySelf();
  bool InPool() const { return released_; }

 private:
  bool HasOwnBody() const;

  float templatePenetrations_ = 0.f;
  bool released_ = false;
};
