#pragma once
#include <string>

#include "buffs/BuffWithEffect.h"

namespace tilemap {
class TileEntity;
}

// A stab at an adjacent target, or else a jump behind the farthest foe with room beside it (bosses
// last) and a stab there: owner ATK x a2 / 100, the adjacent one with the damage factor.
class BuffBackstab1 : public BuffWithEffect {
 public:
  void BuffStart(BuffManager& manager, const ::SkillData& data) override;
  void BuffEffect() override;

 protected:
  // The on-hit entries both stabs carry.
  virtual std::vector<::SkillData> OnHitEntries() const { return {}; }

 private:
  void Stab(Figure& owner, Figure& victim, float power);
  // The free tile by the victim farthest from the owner on which the owner's whole footprint fits;
  // none when there is no such tile.
  tilemap::TileEntity* LandingTile(Figure& owner, Figure& victim) const;
};

// The backstab whose stabs also poison (on-hit entry 108).
class BuffPoisonBackstab : public BuffBackstab1 {
 protected:
  std::vector<::SkillData> OnHitEntries() const override;
};
