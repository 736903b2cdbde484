#pragma once
#include "buffs/BuffWithEffect.h"
#include "units/BuffBase.h"

// Buffs that put new units on the field. A holder they replace is removed, not killed: no death
// action or reward follows.

// Each volley fills the free tiles touching the holder with units of the library id kept in
// power (a3), CallNum (a2) in all; a volley that finds a free tile places at least one.
class BuffCall : public BuffBase {
 public:
  int CallNum = 0;

  void BuffStart(BuffManager& manager, const ::SkillData& data) override;
  void BuffEffect() override;
};

// Every a1 seconds: with an ally of configuration a2 (the holder itself included), both make way
// for one unit of configuration a3.
class BuffUnitIntegration : public BuffWithEffect {
 public:
  void BuffStart(BuffManager& manager, const ::SkillData& data) override;
  void BuffEffect() override;
};

// Once the holder's HP is at most a1 % of its MHP, it becomes a unit of configuration a2 with that HP.
class BuffTransformation : public BuffWithEffect {
 public:
  void BuffEffect() override;
};
