#pragma once
#include <string>

#include "buffs/HomingSkill.h"

// The objects a hero's aimed active skill makes where it was dropped. Each computes its power from
// the hero's attributes at Init; the skill's configured power is not theirs.

// A blast on TargetTile on its first unpaused frame: the hero's foes within 1 are struck for
// (ATK x 1.2, rounded) x F, at least 1.
class ActiveSkill_1 : public SkillLaunchBase {
 public:
  std::string LaunchEffect;  // shown at the object
  std::string AttackEffect;  // shown on the tile

  template <class V>
  void Visit(V& v) {
    v("LaunchEffect", LaunchEffect);
    v("AttackEffect", AttackEffect);
  }

  using SkillLaunchBase::Init;
  void Init(Figure& owner) override;
  void Update() override;

  static float PowerFor(const Figure& owner);

 private:
  bool inited_ = false;
  TEAM foes_ = TEAM::ENEMY;  // kept from Init: the hero may be gone by the blast
};

// A shot at TargetFigure alone, for ATK x 1.5 (rounded, at least 1); the hit stuns (entry 57, 2).
class ActiveSkillBullet_2 : public HomingSkill {
 public:
  using SkillLaunchBase::Init;
  void Init(Figure& owner) override;

  static float PowerFor(const Figure& owner);

 protected:
  void Arrive() override;
};

// A shot at TargetFigure that strikes the hero's foes within 1 of the target's tile with magic, for
// ATK x 1.2 (rounded, at least 1).
class ActiveSkillBullet_1_old : public HomingSkill {
 public:
  using SkillLaunchBase::Init;
  void Init(Figure& owner) override;

  static float PowerFor(const Figure& owner);

 protected:
  void Arrive() override;

 private:
  TEAM foes_ = TEAM::ENEMY;
};
