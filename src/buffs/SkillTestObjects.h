#pragma once
#include "buffs/SkillLaunchBase.h"

// Classes no content names; kept so that templates of them still build.

class SacredActive : public engine::Component {};

// Stores its owner and does nothing else.
class ActiveSkill_2 : public SkillLaunchBase {
 public:
  using SkillLaunchBase::Init;
  void Init(Figure& owner) override;
};

// Flies straight from its owner and hits the first unit it touches.
class Skill_Test2 : public SkillLaunchBase {
 public:
  bool Inited = false;
  float m_MoveSpeed = 15.f;
  float lifeTime = 2.f;

  template <class V>
  void Visit(V& v) {
    v("m_MoveSpeed", m_MoveSpeed);
    v("lifeTime", lifeTime);
  }

  using SkillLaunchBase::Init;
  void Init(Figure& owner) override;
  void Update() override;
  void OnTriggerEnter(engine::Collider* other) override;
};
