#pragma once
#include <map>
#include <memory>
#include <string>

#include "buffs/BuffWithEffect.h"
#include "units/BuffBase.h"

// Buffs that change their holder's attributes or shield while they live and take the change back
// at their end, and the delayed change of a sustained-effect entry.

// A timed change of the attribute type (int)a1 by power = a2 for a3 seconds. buffEffect names, per
// attribute type, a child of the buff's object shown while the change lasts; a type without an
// entry shows nothing. The table is the template's, shared by every copy (many are made a frame).
class BuffAttributeChange : public BuffBase {
 public:
  int buffType = 0;  // an ATTRIBUTE code
  std::shared_ptr<const std::map<int, std::string>> buffEffect;

  template <class V>
  void Visit(V& v) {
    BuffBase::Visit(v);
    v("buffEffect", buffEffect);
  }

  void BuffStart(BuffManager& manager, const ::SkillData& data) override;

 protected:
  void OnBuffEnd() override;
  // Adds sign x power to the attribute and recomputes it.
  virtual void Apply(float sign) = 0;

 private:
  void ShowEffect(bool on);
};

// Percent change of attack (type 1) or attack speed (type 4); other types change nothing.
class BuffAttributePercentage : public BuffAttributeChange {
 protected:
  void Apply(float sign) override;
};

// Flat change of movement speed (16), critical damage (3) or attack (1); the type is recomputed
// whatever it is.
class BuffAttributeValue : public BuffAttributeChange {
 protected:
  void Apply(float sign) override;
};

class BuffSludge : public BuffBase {
 public:
  void BuffStart(BuffManager& manager, const ::SkillData& data) override;

 protected:
  void OnBuffEnd() override;
};

class BuffSilt : public BuffBase {
 public:
  void BuffStart(BuffManager& manager, const ::SkillData& data) override;

 protected:
  void OnBuffEnd() override;

 private:
  void Apply(float sign);
};

// Adds to the holder's physical damage-reduction sources; the attribute takes it in at its next
// recomputation.
class BuffReduceInjury : public BuffBase {
 public:
  int Index = -1;

  void BuffStart(BuffManager& manager, const ::SkillData& data) override;

 protected:
  void OnBuffEnd() override;
};

// A shield of a2 for a1 seconds; power is what is left of it, which the damage pipeline lowers.
class BuffTemporaryShield : public BuffBase {
 public:
  void BuffStart(BuffManager& manager, const ::SkillData& data) override;

 protected:
  void OnBuffEnd() override;
};

// After a1 seconds, or whenever it ends earlier, adds a3 to arg5 of slot (int)a2.
class BuffSkillCharging : public BuffBase {
 public:
  void BuffStart(BuffManager& manager, const ::SkillData& data) override;

 protected:
  void OnBuffEnd() override;
};

// Each volley renews the holder's temporary shield.
class BuffFrostShield : public BuffWithEffect {
 public:
  void BuffEffect() override;
};
