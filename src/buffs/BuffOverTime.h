#pragma once
#include <string>

#include "units/BuffBase.h"

// Buffs that act on their own holder at every tick: regeneration and the damage states. Damage
// ticks are undodgeable hits with no attacker. tickEffect is shown at the holder on each tick.
class BuffOverTime : public BuffBase {
 public:
  std::string tickEffect;  // effect template

  template <class V>
  void Visit(V& v) {
    BuffBase::Visit(v);
    v("tickEffect", tickEffect);
  }

 protected:
  // One hit of the state on the holder, with the tick's effect.
  void Hit(float power, DAMAGE_TYPE type);
  void ShowTick();
};

// Heals a1 percent of the holder's current MHP a tick, for a2 seconds.
class BuffContinuedTreatment : public BuffOverTime {
 public:
  void BuffStart(BuffManager& manager, const ::SkillData& data) override;
  void BuffEffect() override;
};

// Poison of the template's power a tick, raised once at start by the opposing side's team slot 13.
class BuffMethysisState : public BuffOverTime {
 public:
  void BuffStart(BuffManager& manager, const ::SkillData& data) override;
  void BuffEffect() override;
};

// Burning: power percent of MHP a tick, held within 1 and 100.
class BuffCombustionState : public BuffOverTime {
 public:
  void BuffStart(BuffManager& manager, const ::SkillData& data) override;
  void BuffEffect() override;
};

// Bleeding of a2 a tick for a3 seconds.
class BuffBlendState : public BuffOverTime {
 public:
  void BuffStart(BuffManager& manager, const ::SkillData& data) override;
  void BuffEffect() override;
};

// a1 a tick for a2 seconds; with nothing to deal it ends itself.
class BuffImprisonment : public BuffOverTime {
 public:
  void BuffStart(BuffManager& manager, const ::SkillData& data) override;
  void BuffEffect() override;
};

// Entangled: a1 poison a tick for a2 seconds, attacks and spell charging slowed meanwhile.
class BuffTwine : public BuffOverTime {
 public:
  void BuffStart(BuffManager& manager, const ::SkillData& data) override;
  void BuffEffect() override;

 protected:
  void OnBuffEnd() override;

 private:
  void Apply(float sign);
};
