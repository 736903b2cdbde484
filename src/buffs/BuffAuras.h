#pragma once
#include "core/Enums.h"
#include "buffs/BuffWithEffect.h"
#include "units/BuffBase.h"

// Buffs that act at every volley on their holder or on the units around it for as long as the
// holder keeps them. What the commander and the sustained growth add is never taken back: it stays
// until the next bonus pass rebuilds the attributes.

// Every a1 seconds: MCOOL_P + a2 and MHP + a3 percent of the base MHP (room to heal, not health).
class Buffcommander : public BuffBase {
 public:
  void BuffStart(BuffManager& manager, const ::SkillData& data) override;
  void BuffEffect() override;
};

// Each volley hands every ally with the beast bond, the holder included, a flat attack-speed grant
// of a1 for 1 s.
class BuffBeastFury : public BuffBase {
 public:
  void BuffEffect() override;
};

// Each volley up to a2 random allies get attack + a3 and attack speed + a4 for a5 seconds.
class BuffTransientEnhancement : public BuffBase {
 public:
  void BuffEffect() override;
};

// Every a1 seconds every ally present grows by power = a3 in critical damage (a2 = 3) or attack
// (a2 = 1).
class BuffAttributeSustainUp : public BuffWithEffect {
 public:
  ATTRIBUTE buffType = ATTRIBUTE::ATK;

  void BuffStart(BuffManager& manager, const ::SkillData& data) override;
  void BuffEffect() override;
};

// Every second the foes next to the holder's footprint take a1 percent of its attack as poison.
class BuffRottenBreath : public BuffWithEffect {
 public:
  void BuffStart(BuffManager& manager, const ::SkillData& data) override;
  void BuffEffect() override;
};

// Registers the aura classes under their names.
void RegisterAuraBuffs();
