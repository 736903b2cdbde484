/*
 * Ties carrier shooters, their bullets and the buffs these leave to their registered names and,
 * where effect numbers are listed, records them under the same name; the lists must be kept in
 * step with what the classes' own code gives.
 */
#include "buffs/CarriersRegistration.h"

#include "buffs/AbsorptionTapping.h"
#include "buffs/CarrierShots.h"
#include "buffs/HealingPotions.h"
#include "buffs/LinkBuffs.h"
#include "core/EffectGivers.h"
#include "engine/data/Template.h"
#include "units/CombatSupport.h"

namespace {

template <class T>
void Register(const char* name, std::vector<int> gives = {}) {
  engine::ComponentRegistry::Register<T>(name);
  // An empty list records nothing, so a class registered by name alone, such as BuffLink, gets no
  // entry from here.
  if (!gives.empty()) EffectGivers::Class(name, std::move(gives));
}

}  // namespace

void RegisterCarrierBuffs() {
  // percent and extra repeat the 10 and 102 that HealingPotions.cpp keeps for itself, so a change
  // there needs one here.
  constexpr int stun = combat::kStunEffect, dizzyLink = 178, twine = 121, control = 124, degenerate = 52, link = 54,
                extra = 102, value = 11, percent = 10;
  // A shooter gives what its carriers give; the content check reads the shooter's class only.
  Register<BuffDizzinessLinkShoot>("BuffDizzinessLinkShoot", {dizzyLink, stun});
  Register<BulletDizzinessLink>("BulletDizzinessLink", {dizzyLink, stun});
  Register<BuffDizzinessLink>("BuffDizzinessLink");
  Register<BuffTwineShoot>("BuffTwineShoot", {twine});
  Register<BulletTwine>("BulletTwine", {twine});
  Register<BuffPuppetControl>("BuffPuppetControl", {control});
  Register<BulletPuppetControl>("BulletPuppetControl", {control});
  Register<PuppetControl>("PuppetControl");

  Register<BuffDegenerateShoot>("BuffDegenerateShoot", {degenerate});
  Register<BulletDegenerate>("BulletDegenerate", {degenerate});
  Register<BuffDegenerate>("BuffDegenerate");
  // The volley is inherited from BuffDizzinessLinkShoot, but the list goes by class name, so this
  // one names 54 instead of 178 and the stun.
  Register<BuffLinkShoot>("BuffLinkShoot", {link});
  Register<BulletLink>("BulletLink", {link});
  Register<BuffLink>("BuffLink");
  Register<BuffAbsorptionTapping>("BuffAbsorptionTapping");

  // 102 is listed although a potion gives it only when its ExtraA is above 0.
  Register<BuffAdvancedHealingPotion>("BuffAdvancedHealingPotion", {extra});
  Register<BulletAdvancedHealingPotion>("BulletAdvancedHealingPotion", {extra});
  Register<BuffHealingPotion>("BuffHealingPotion", {extra});
  Register<BulletHealingPotion>("BulletHealingPotion", {extra});
  Register<BuffAlchemyPotion>("BuffAlchemyPotion", {value, percent, extra});
  Register<BulletAlchemyPotion>("BulletAlchemyPotion", {value, percent, extra});
}
