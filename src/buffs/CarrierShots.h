#pragma once
#include <vector>

#include "buffs/BuffLauncher.h"
#include "buffs/HomingSkill.h"

// A homing carrier: it deals nothing itself and gives its target an effect on arrival. Init with
// numbers stores the owner, places it at the owner plus the bullet offset and keeps the numbers.
class CarrierBullet : public HomingSkill {
 public:
  using SkillLaunchBase::Init;
  void Init(Figure& owner, const ::SkillData& data) override;

 protected:
  void Arrive() final;
  // What the carrier gives the target, which is alive when this runs.
  virtual void Land(Figure& target) = 0;
  // Where AttackEffect shows: the target, by default.
  virtual engine::Vector3 EffectPoint(const Figure& target) const;
  // The owner, while it lives: carriers that need a source give nothing without one.
  Figure* LivingOwner() const;
};

// A shooter: each volley sends one carrier to each of a few distinct random units of a copy.
class BuffShooter : public BuffLauncher {
 public:
  int MissileNum = 0;

 protected:
  // One carrier with the numbers to each of (int)count distinct random units of a copy of the
  // opposing side (heroes left out unless heroes is set); the sound once per carrier.
  std::vector<SkillLaunchBase*> ShootCarriers(float count, const ::SkillData& numbers, bool face, bool heroes = true);
  // MissileNum from a2, after the base start.
  void StartCounting(BuffManager& manager, const ::SkillData& data);
};

// Drain links: (int)a2 carriers a volley, each with a3 and (a4 + MATK) x F. Which link (stunning
// or not) is the carrier template's.
class BuffDizzinessLinkShoot : public BuffShooter {
 public:
  void BuffStart(BuffManager& manager, const ::SkillData& data) override;
  void BuffEffect() override;
};

// Gives 178 (c3, c4) with its owner as the source, then the stun 80 (c3).
class BulletDizzinessLink : public CarrierBullet {
 protected:
  void Land(Figure& target) override;
};

// Entanglement: (int)a2 carriers with the shooter's own numbers.
class BuffTwineShoot : public BuffShooter {
 public:
  void BuffEffect() override;
};

// Gives 121 (c3, c4).
class BulletTwine : public CarrierBullet {
 protected:
  void Land(Figure& target) override;
};

// Control of (int)a2 foes that are not heroes, for the shooter's side.
class BuffPuppetControl : public BuffShooter {
 public:
  void BuffEffect() override;
};

// Gives 124 (c3, the number of TargetTeam).
class BulletPuppetControl : public CarrierBullet {
 protected:
  void Land(Figure& target) override;
};

// Degeneration: (int)a2 carriers with the shooter's own numbers.
class BuffDegenerateShoot : public BuffShooter {
 public:
  void BuffStart(BuffManager& manager, const ::SkillData& data) override;
  void BuffEffect() override;
};

// Gives 52 (c3, c4, c5).
class BulletDegenerate : public CarrierBullet {
 protected:
  void Land(Figure& target) override;
};

// The same volley as the stunning link's; its carriers link without a stun.
class BuffLinkShoot : public BuffDizzinessLinkShoot {};

// Gives 54 (c3, c4) with its owner as the source.
class BulletLink : public CarrierBullet {
 protected:
  void Land(Figure& target) override;
};
