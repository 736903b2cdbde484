#pragma once
#include "units/BuffBase.h"

// The state buffs: each writes one slot of its holder's sustained-effect table while it lives; the
// damage pipeline, the states, the mover and the buff framework read it. Flags are plain flags:
// the first instance to end clears them. The two counters count overlapping instances.

class BuffInterrupt : public BuffBase {
 public:
  void BuffStart(BuffManager& manager, const ::SkillData& data) override;

 protected:
  void OnBuffEnd() override;
};

class BuffInvincibleState : public BuffBase {
 public:
  void BuffStart(BuffManager& manager, const ::SkillData& data) override;

 protected:
  void OnBuffEnd() override;
};

class BuffIceSealingState : public BuffBase {
 public:
  void BuffStart(BuffManager& manager, const ::SkillData& data) override;

 protected:
  void OnBuffEnd() override;
};

class BuffFrozenState : public BuffBase {
 public:
  void BuffStart(BuffManager& manager, const ::SkillData& data) override;

 protected:
  void OnBuffEnd() override;
};

class BuffUnableAttackState : public BuffBase {
 public:
  void BuffStart(BuffManager& manager, const ::SkillData& data) override;

 protected:
  void OnBuffEnd() override;
};

class BuffUnableMoveState : public BuffBase {
 public:
  void BuffStart(BuffManager& manager, const ::SkillData& data) override;

 protected:
  void OnBuffEnd() override;
};

// The stun; a new stun also deals the opposing side's stun damage (team slot 14).
class BuffDizzinessState : public BuffBase {
 public:
  void BuffStart(BuffManager& manager, const ::SkillData& data) override;

 protected:
  void OnBuffEnd() override;
};

class BuffVulnerabilityState : public BuffBase {
 public:
  void BuffStart(BuffManager& manager, const ::SkillData& data) override;

 protected:
  void OnBuffEnd() override;
};
