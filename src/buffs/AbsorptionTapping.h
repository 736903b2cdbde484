#pragma once
#include <string>

#include "units/BuffBase.h"

// Every a1 seconds (cool-downs do not shorten it) strikes up to a2 of the nearest foes with a3, a
// spell hit; each foe it kills rises as a unit of configuration (int)a4 on the holder's side, on
// the foe's tile or the nearest free one.
class BuffAbsorptionTapping : public BuffBase {
 public:
  std::string AttackEffect;  // effect template shown on each foe struck

  template <class V>
  void Visit(V& v) {
    BuffBase::Visit(v);
    v("AttackEffect", AttackEffect);
  }

  void BuffStart(BuffManager& manager, const ::SkillData& data) override;
  void BuffEffect() override;
};
