#pragma once
#include <string>

#include "buffs/CarrierShots.h"

// A thrower: each volley throws potions at the most wounded units of its own side, lowest HP
// first, itself only when alone on its side. Slot 101 adds potions to every throw.
class BuffPotionThrower : public BuffLauncher {
 public:
  std::string SkillEffect;  // effect template shown at the thrower per potion

  template <class V>
  void Visit(V& v) {
    BuffLauncher::Visit(v);
    v("SkillEffect", SkillEffect);
  }

  void BuffEffect() override;

 protected:
  // Potions a throw before slot 101.
  virtual float Potions() const = 0;
  // Whether the potion's Init takes the thrower's numbers.
  virtual bool CarriesNumbers() const { return false; }
};

// A potion: the member's effect on the target, then, when the thrower's slot 100 was set at the
// throw, effect 102 with its two numbers. It keeps those numbers, so a potion that lands after its
// thrower died still gives the extra.
class PotionBullet : public CarrierBullet {
 public:
  using CarrierBullet::Init;
  void Init(Figure& owner) override;
  float ExtraA = 0.f, ExtraB = 0.f;

 protected:
  void Land(Figure& target) final;
  engine::Vector3 EffectPoint(const Figure& target) const override;
  virtual void Heal(Figure& target) = 0;
};

// a2 potions; each raises the target's added MHP by a4 and then heals a3.
class BuffAdvancedHealingPotion : public BuffPotionThrower {
 protected:
  float Potions() const override { return SkillData.arg2; }
  bool CarriesNumbers() const override { return true; }
};
class BulletAdvancedHealingPotion : public PotionBullet {
 protected:
  void Heal(Figure& target) override;
};

// a2 potions, each healing a3 (its SkillPower).
class BuffHealingPotion : public BuffPotionThrower {
 protected:
  float Potions() const override { return SkillData.arg2; }
};
class BulletHealingPotion : public PotionBullet {
 protected:
  void Heal(Figure& target) override;
};

// One potion: heals 50 and gives ATK +10 and attack speed +30 % for 6 s.
class BuffAlchemyPotion : public BuffPotionThrower {
 protected:
  float Potions() const override { return 1.f; }
};
class BulletAlchemyPotion : public PotionBullet {
 protected:
  void Heal(Figure& target) override;
};
