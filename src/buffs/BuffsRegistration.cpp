/*
 * Ties the names of buff and skill classes to their C++ types in the component registry, group by
 * group, and then calls four further functions that register the remaining families. The string is
 * the key and is independent of the C++ name, so renaming a class must not change its string as
 * long as data still uses the old one.
 */
#include "buffs/BuffsRegistration.h"

#include "buffs/BuffAttributes.h"
#include "buffs/BuffAuras.h"
#include "buffs/BuffDeadAction.h"
#include "buffs/BuffMarker.h"
#include "buffs/BuffOverTime.h"
#include "buffs/BuffStates.h"
#include "buffs/SkillLaunchBase.h"
#include "buffs/SkillTestObjects.h"
#include "buffs/CarriersRegistration.h"
#include "buffs/StrikesRegistration.h"
#include "core/EffectGivers.h"
#include "engine/data/Template.h"
#include "units/CombatSupport.h"

void RegisterBuffs() {
  using engine::ComponentRegistry;
  ComponentRegistry::Register<BuffMarker>("BuffMarker");
  ComponentRegistry::Register<SkillLaunchBase>("SkillLaunchBase");
  ComponentRegistry::Register<SkillAttackArea>("SkillAttackArea");
  ComponentRegistry::Register<AttackEffectRoot>("AttackEffectRoot");
  ComponentRegistry::Register<SacredActive>("SacredActive");
  ComponentRegistry::Register<ActiveSkill_2>("ActiveSkill_2");
  ComponentRegistry::Register<Skill_Test2>("Skill_Test2");

  // The states that write a slot of their holder's sustained-effect table.
  ComponentRegistry::Register<BuffInterrupt>("BuffInterrupt");
  ComponentRegistry::Register<BuffInvincibleState>("BuffInvincibleState");
  ComponentRegistry::Register<BuffIceSealingState>("BuffIceSealingState");
  ComponentRegistry::Register<BuffFrozenState>("BuffFrozenState");
  ComponentRegistry::Register<BuffUnableAttackState>("BuffUnableAttackState");
  ComponentRegistry::Register<BuffUnableMoveState>("BuffUnableMoveState");
  ComponentRegistry::Register<BuffDizzinessState>("BuffDizzinessState");
  ComponentRegistry::Register<BuffVulnerabilityState>("BuffVulnerabilityState");

  ComponentRegistry::Register<BuffAttributePercentage>("BuffAttributePercentage");
  ComponentRegistry::Register<BuffAttributeValue>("BuffAttributeValue");
  ComponentRegistry::Register<BuffSludge>("BuffSludge");
  ComponentRegistry::Register<BuffSilt>("BuffSilt");
  ComponentRegistry::Register<BuffReduceInjury>("BuffReduceInjury");
  ComponentRegistry::Register<BuffTemporaryShield>("BuffTemporaryShield");
  ComponentRegistry::Register<BuffSkillCharging>("BuffSkillCharging");
  ComponentRegistry::Register<BuffFrostShield>("BuffFrostShield");
  // Registering a class says nothing about the effects it gives, so the shield effect is declared
  // separately. It is the same effect id BuffAbsorptionBarrier looks for when it drains shields.
  EffectGivers::Class("BuffFrostShield", {combat::kShieldEffect});

  // The buffs that act on their holder at every tick. BuffImprisonment is the state on the victim,
  // not BuffImprisonmentSpell, which hands the imprisonment out.
  ComponentRegistry::Register<BuffContinuedTreatment>("BuffContinuedTreatment");
  ComponentRegistry::Register<BuffMethysisState>("BuffMethysisState");
  ComponentRegistry::Register<BuffCombustionState>("BuffCombustionState");
  ComponentRegistry::Register<BuffBlendState>("BuffBlendState");
  ComponentRegistry::Register<BuffImprisonment>("BuffImprisonment");
  ComponentRegistry::Register<BuffTwine>("BuffTwine");

  // Called from here so that one call to RegisterBuffs covers these families too.
  RegisterAuraBuffs();
  RegisterDeathActions();
  RegisterStrikeBuffs();
  RegisterCarrierBuffs();
}
