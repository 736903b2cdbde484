/*
 * Registers the strike, spell and launcher classes under text names and records which effect ids
 * they give. RegisterStrikeBuffs sends each class through one helper, which passes it to the
 * component registry and hands a non-empty id list to EffectGivers. The lists are written by hand,
 * so they have to change together with the effects the classes give in their own code.
 */
#include "buffs/StrikesRegistration.h"

#include "buffs/BigMissile.h"
#include "buffs/BuffBackstab.h"
#include "buffs/BuffSpells.h"
#include "buffs/BuffStrikes.h"
#include "buffs/BuffSummons.h"
#include "buffs/HeroActiveSkills.h"
#include "buffs/SpellShots.h"
#include "buffs/PooledShots.h"
#include "buffs/ThrowBoulder2.h"
#include "buffs/ThrowingTraps.h"
#include "buffs/StrikeSupport.h"
#include "buffs/Totems.h"
#include "core/EffectGivers.h"
#include "engine/data/Template.h"
#include "units/CombatSupport.h"

namespace {

// The name is separate text that nothing here checks against T, so renaming a class leaves its
// registered name alone. An empty list makes no EffectGivers entry.
template <class T>
void Register(const char* name, std::vector<int> gives = {}) {
  engine::ComponentRegistry::Register<T>(name);
  if (!gives.empty()) EffectGivers::Class(name, std::move(gives));
}

}  // namespace

void RegisterStrikeBuffs() {
  // Stun, attribute, burn and ice come from the shared constants and follow them; poison is a
  // plain number that has to be kept in step by hand.
  constexpr int stun = combat::kStunEffect, attribute = strike::kAttributeValueEffect, burn = strike::kBurnEffect,
                ice = strike::kIceEffect, poison = 114;
  Register<BuffThrowBoulder>("BuffThrowBoulder", {stun});
  Register<BuffThrowBoulder2>("BuffThrowBoulder2", {stun});
  Register<BuffBackstab1>("BuffBackstab1");
  Register<BuffPoisonBackstab>("BuffPoisonBackstab", {poison});
  Register<BuffBeat>("BuffBeat", {attribute});
  Register<BuffTerrorStatues>("BuffTerrorStatues", {attribute});
  Register<BuffIceSealing>("BuffIceSealing", {ice});
  Register<BuffImprisonmentSpell>("BuffImprisonmentSpell", {58, 179, 142});
  Register<BuffBackfire>("BuffBackfire", {attribute});
  Register<BuffSpark>("BuffSpark", {burn});
  Register<BuffAbsorptionBarrier>("BuffAbsorptionBarrier");
  Register<BuffIceHeart>("BuffIceHeart", {ice});
  Register<BuffFullCombustion>("BuffFullCombustion", {burn});

  // A launcher gives what its objects give; the content check reads the launcher's class only.
  Register<BuffBigMissile>("BuffBigMissile");
  Register<BigMissile>("BigMissile");
  Register<BuffTotemFire>("BuffTotemFire", {burn});
  Register<TotemFire>("TotemFire", {burn});
  Register<BuffTotemIntimidation>("BuffTotemIntimidation", {attribute});
  Register<TotemIntimidation>("TotemIntimidation", {attribute});
  // The buff makes the shell, the shell makes the trap, and the stun is given by the trap at the
  // end of that chain; all three list it.
  Register<BuffThrowingTraps>("BuffThrowingTraps", {stun});
  Register<BulletThrowingTraps>("BulletThrowingTraps", {stun});
  Register<Trap>("Trap", {stun});
  Register<ThrowBoulder2>("ThrowBoulder2", {stun});

  // Pooled-bullet shooters: the bullet carries the hit, and the statue's hit carries the stun.
  Register<BuffSmallMissile>("BuffSmallMissile");
  Register<BuffPoisonousSting>("BuffPoisonousSting");
  Register<BuffFacePuppet>("BuffFacePuppet");
  Register<BuffPowerStatue>("BuffPowerStatue", {stun});
  Register<BuffMagicBullet>("BuffMagicBullet");

  // BuffFireBall and BuffIceGun are empty subclasses of one launcher, so their separate
  // registrations are what give each its own id list.
  Register<BuffFireBall>("BuffFireBall", {burn});
  Register<FireBall>("FireBall", {burn});
  // The same value as kFreezeEffect, which is local to the spell code, so a change there has to be
  // repeated here.
  Register<BuffIceGun>("BuffIceGun", {138});
  Register<IceGun>("IceGun", {138});
  Register<BuffMeteorite>("BuffMeteorite", {burn});
  Register<Meteorite>("Meteorite", {burn});
  // Two ids, because the landing gives 138 to the inner units and 10 to the outer ring. Meteorite
  // lists one, as both its areas burn.
  Register<BuffSnowStorm>("BuffSnowStorm", {138, 10});
  Register<SnowStorm>("SnowStorm", {138, 10});
  // No list for the ray or its launcher: a contact deals damage and gives no effect.
  Register<BuffDeathRay>("BuffDeathRay");
  Register<BulletDeathRay>("BulletDeathRay");

  Register<BuffCall>("BuffCall");
  Register<BuffUnitIntegration>("BuffUnitIntegration");
  Register<BuffTransformation>("BuffTransformation");

  // What a hero's aimed skill makes where it is dropped.
  Register<ActiveSkill_1>("ActiveSkill_1");
  Register<ActiveSkillBullet_2>("ActiveSkillBullet_2", {stun});
  Register<ActiveSkillBullet_1_old>("ActiveSkillBullet_1_old");
}
