#pragma once
#include "buffs/BuffLauncher.h"
#include "buffs/HomingSkill.h"

// (int)a2 missiles at distinct foes, each of ATK x a3 / 100 x F (at least 1).
class BuffBigMissile : public BuffLauncher {
 public:
  void BuffEffect() override;
};

// Flies to its target: the hit, then half of it on the target's neighbours of its side. A kill
// gives the launcher one missile more while the launcher lives.
class BigMissile : public HomingSkill {
 public:
  engine::Ref<::BuffBigMissile> BuffBigMissile;

  using SkillLaunchBase::Init;
  void Init(Figure& owner) override;

 protected:
  void Arrive() override;
};
