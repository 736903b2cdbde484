#pragma once
#include "buffs/BuffLauncher.h"
#include "buffs/HomingSkill.h"
#include "buffs/Totems.h"

// Spells thrown at the holder's foes: homing shots at its target, tile shots at the target's tile,
// and a ray dropped on a random foe. Damage is fixed when the shot is launched.

// A homing shot at the holder's target.
class BuffHomingSpell : public BuffLauncher {
 public:
  void BuffEffect() override;
};
class BuffFireBall : public BuffHomingSpell {};
class BuffIceGun : public BuffHomingSpell {};

// A shot at the first tile of the holder's target, for the target's side.
class BuffTileSpell : public BuffLauncher {
 public:
  void BuffEffect() override;
};
class BuffMeteorite : public BuffTileSpell {};
class BuffSnowStorm : public BuffTileSpell {};

// A ray on a random foe, (MATK + ATK x a2 / 100) x F rounded, at least 1.
class BuffDeathRay : public BuffLauncher {
 public:
  void BuffEffect() override;
};

// (MainDamageBase + MATK) x F as fire, and the target burns.
class FireBall : public TotemFire {};

// (MainDamageBase + MATK) x F as ice, and the target freezes.
class IceGun : public TotemFire {
 public:
  IceGun() {
    MainDamageBase = 50.f;
    m_MoveSpeed = 20.f;
  }

 protected:
  void Arrive() override;
};

// Flies to TargetTile and strikes TargetTeam around it; the owner's slot 99 adds an outer ring that
// only takes the ring effect.
class TileSpell : public HomingSkill {
 public:
  float MainDamageBase = 50.f;
  float MainDamage = 0.f;

  using SkillLaunchBase::Init;
  void Init(Figure& owner) override;

 protected:
  bool AimPoint(engine::Vector3& point) const override;
  void Arrive() override;
  // The power for a unit of the inner area; the occupant is the aimed tile's unit at landing.
  virtual float PowerFor(const Figure& unit, const Figure* occupant) const { (void)unit, (void)occupant; return MainDamage; }
  virtual void Numbers(Figure& owner) { (void)owner; }
  struct Shape {
    int inner, outer;
    DAMAGE_TYPE type;
    int effect;
    ::SkillData ring;  // the outer effect
  };
  virtual Shape Area() const = 0;
};

class Meteorite : public TileSpell {
 public:
  float OtherDamageBase = 25.f;
  float OtherDamage = 0.f;
  Meteorite() { MainDamageBase = 50.f; }

  template <class V>
  void Visit(V& v) {
    HomingSkill::Visit(v);
    v("MainDamageBase", MainDamageBase);
    v("OtherDamageBase", OtherDamageBase);
  }

 protected:
  float PowerFor(const Figure& unit, const Figure* occupant) const override {
    return &unit == occupant ? MainDamage : OtherDamage;
  }
  void Numbers(Figure& owner) override;
  Shape Area() const override;
};

class SnowStorm : public TileSpell {
 public:
  SnowStorm() {
    MainDamageBase = 40.f;
    m_MoveSpeed = 20.f;
  }

  template <class V>
  void Visit(V& v) {
    HomingSkill::Visit(v);
    v("MainDamageBase", MainDamageBase);
  }

 protected:
  Shape Area() const override;
};

// Stands where it was dropped for lifeTime seconds and strikes each unit of its side it touches once.
class BulletDeathRay : public SkillLaunchBase {
 public:
  std::string AttackEffect;
  float lifeTime = 1.f;

  template <class V>
  void Visit(V& v) {
    v("AttackEffect", AttackEffect);
    v("lifeTime", lifeTime);
  }

  using SkillLaunchBase::Init;
  void Init(Figure& owner) override;
  void AttackArea(Figure& unit) override;
};
