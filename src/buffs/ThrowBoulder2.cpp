/*
 * Flies a boulder to a tile and hands the landing to the shared boulder code. Init has to run
 * before the flight, since it stores the data and fixes the damage that Arrive uses. Arrive shows
 * the effect, applies the landing and then removes the object.
 */
#include "buffs/ThrowBoulder2.h"

#include "buffs/StrikeSupport.h"
#include "tilemap/TileEntity.h"
#include "units/Figure.h"

void ThrowBoulder2::Init(Figure& owner, const ::SkillData& data) {
  SkillLaunchBase::Init(owner, data);
  Arm(owner);
  // With arg2 30, MATK 20 and a factor of 1.5 this is 75.
  MainDamage = (SkillData.arg2 + owner.PlayerAttribute.attributeCurrent.MATK) * combat::DamageFactor(owner);
}

bool ThrowBoulder2::AimPoint(engine::Vector3& point) const {
  if (!TargetTile) return false;
  point = TargetTile->WorldPos + Offset();
  return true;
}

void ThrowBoulder2::Arrive() {
  combat::EffectAt(Battle(), AttackEffect, transform()->position());
  strike::BoulderLanding(m_Belonger.get(), strike::MapOf(Battle(), m_Belonger.get()), TargetTile, TargetTeam,
                         SkillData.arg3, MainDamage);
  DestroySelf();
}
