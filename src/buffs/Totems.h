#pragma once
#include "buffs/BuffLauncher.h"
#include "buffs/HomingSkill.h"

// Up to a2 fire totems at distinct foes.
class BuffTotemFire : public BuffLauncher {
 public:
  void BuffEffect() override;
};

// Up to a2 intimidation totems at distinct foes, carrying the buff's numbers.
class BuffTotemIntimidation : public BuffLauncher {
 public:
  void BuffEffect() override;
};

// A totem flying to its target. End, when set, keeps it from doing anything; nothing sets it.
class TotemBase : public HomingSkill {
 public:
  bool End = false;
  float MainDamage = 0.f;

 protected:
  bool Held() const override { return End; }
  // The hit of MainDamage with its effect, then the totem goes.
  void Strike(DAMAGE_TYPE type, int effect, float a1, float a2, float a3);
};

// (MainDamageBase + MATK) x F as fire, and the target burns.
class TotemFire : public TotemBase {
 public:
  float MainDamageBase = 60.f;

  template <class V>
  void Visit(V& v) {
    HomingSkill::Visit(v);
    v("MainDamageBase", MainDamageBase);
  }

  using SkillLaunchBase::Init;
  void Init(Figure& owner) override;

 protected:
  void Arrive() override;
};

// (a3 + MATK) x F, and the target's attack lowered by a4 for a5 seconds.
class TotemIntimidation : public TotemBase {
 public:
  float Other = 0.f;  // read by nothing

  using SkillLaunchBase::Init;
  void Init(Figure& owner, const ::SkillData& data) override;

 protected:
  void Arrive() override;
};
