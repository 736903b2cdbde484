#pragma once
#include "buffs/HomingSkill.h"

// A boulder flown to TargetTile: on landing the units of TargetTeam within 1 are stunned a3
// seconds and struck for (a2 + MATK) x F; the ring beyond is stunned under the owner's slot 99.
class ThrowBoulder2 : public HomingSkill {
 public:
  float MainDamage = 0.f;

  using SkillLaunchBase::Init;
  void Init(Figure& owner, const ::SkillData& data) override;

 protected:
  bool AimPoint(engine::Vector3& point) const override;
  void Arrive() override;
};
