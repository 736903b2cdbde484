#pragma once
#include <functional>
#include <string>

#include "units/BuffBase.h"

// Spells that land at once on the opposing side (the barrier on the owner's own), each volley.

// A spell with one effect at each struck unit.
class BuffSpellBase : public BuffBase {
 public:
  std::string AttackEffect;

  template <class V>
  void Visit(V& v) {
    BuffBase::Visit(v);
    v("AttackEffect", AttackEffect);
  }

 protected:
  // Up to a2 distinct foes, each struck by power(foe, owner) of the type, then given the effect,
  // with AttackEffect where it stood.
  void HitPicks(const std::function<float(const Figure&, const Figure&)>& power, DAMAGE_TYPE type,
                const ::SkillData& gift);
};

// Every foe: power + MATK as ice; the frozen ones are iced a2 seconds.
class BuffIceSealing : public BuffSpellBase {
 public:
  void BuffEffect() override;
};

// Up to a2 foes held a4 seconds and imprisoned for a3 a tick.
class BuffImprisonmentSpell : public BuffSpellBase {
 public:
  void BuffEffect() override;
};

// Up to a2 foes struck by a3 percent of their own ATK and slowed.
class BuffBackfire : public BuffSpellBase {
 public:
  void BuffStart(BuffManager& manager, const ::SkillData& data) override;
  void BuffEffect() override;
};

// Up to a2 foes: their own MATK + a3 as fire, and burning.
class BuffSpark : public BuffSpellBase {
 public:
  void BuffStart(BuffManager& manager, const ::SkillData& data) override;
  void BuffEffect() override;
};

// Up to a2 foes: their own MATK x a3 as fire, and iced a4 seconds.
class BuffIceHeart : public BuffSpellBase {
 public:
  void BuffStart(BuffManager& manager, const ::SkillData& data) override;
  void BuffEffect() override;
};

// Every foe burns.
class BuffFullCombustion : public BuffSpellBase {
 public:
  void BuffEffect() override;
};

// Takes a3 percent of every shield on the owner's side and turns the sum into owner ATK.
class BuffAbsorptionBarrier : public BuffBase {
 public:
  std::string MainEffect;
  std::string TargetEffect;

  template <class V>
  void Visit(V& v) {
    BuffBase::Visit(v);
    v("MainEffect", MainEffect);
    v("TargetEffect", TargetEffect);
  }

  void BuffStart(BuffManager& manager, const ::SkillData& data) override;
  void BuffEffect() override;
};
