/*
 * Sends totems from a buff's owner to random opponents and settles what each one does on arrival.
 * The two buffs share Volley, which picks the targets and launches at them; the two totems share
 * Strike, which hits, gives the effect and removes the totem. Init computes MainDamage, so it has
 * to run before Arrive, and the damage reflects the owner's MATK at Init, not at impact.
 */
#include "buffs/Totems.h"

#include "buffs/StrikeSupport.h"
#include "units/Figure.h"

using engine::Ref;

namespace {

using strike::kAttackType;
using strike::kAttributeValueEffect;
using strike::kBurnEffect;

// Up to a2 launches at distinct foes, then the sound.
template <class Launch>
void Volley(const Ref<Figure>& owner, float upTo, const std::string& sound, Launch launch) {
  if (!owner) return;
  std::vector<Ref<Figure>> copy = strike::Opponents(*owner);
  // Both Refs are tested on each round, so a pick that goes during the volley is skipped, and once
  // the owner goes nothing more is launched.
  for (const Ref<Figure>& pick : combat::RandomPicks(copy, combat::UpToPicks(upTo, static_cast<int>(copy.size()))))
    if (pick && owner) launch(*pick);
  if (owner) combat::Sound(owner->Battle(), sound);
}

}  // namespace

void BuffTotemFire::BuffEffect() {
  BuffBase::BuffEffect();
  const Ref<Figure> owner = master;
  Volley(owner, SkillData.arg2, AttackSE, [&](Figure& pick) { LaunchAt(*owner, pick, false); });
}

void BuffTotemIntimidation::BuffEffect() {
  BuffBase::BuffEffect();
  const Ref<Figure> owner = master;
  Volley(owner, SkillData.arg2, AttackSE, [&](Figure& pick) { LaunchAt(*owner, pick, true); });
}

void TotemBase::Strike(DAMAGE_TYPE type, int effect, float a1, float a2, float a3) {
  if (TargetStillThere()) {
    const Ref<Figure> target = TargetFigure;
    AttackObjList.push_back(target);
    strike::Hit(combat::HitFamily::Spell, MainDamage, type, m_Belonger.get(), *target);
    // A target killed by the hit gets no effect, but the visual below still plays.
    if (combat::Alive(target)) strike::Give(*target, effect, a1, a2, a3);
    combat::EffectAt(Battle(), AttackEffect, transform()->position());
  }
  // Outside the branch on purpose of order: a totem whose target has gone does no damage, yet is
  // still removed.
  DestroySelf();
}

void TotemFire::Init(Figure& owner) {
  SkillLaunchBase::Init(owner);
  Arm(owner);
  // With a base of 60, 20 MATK and a factor of 1.5, MainDamage is 120.
  MainDamage = (MainDamageBase + owner.PlayerAttribute.attributeCurrent.MATK) * combat::DamageFactor(owner);
}

void TotemFire::Arrive() { Strike(DAMAGE_TYPE::FIRE, kBurnEffect, 1.f, 5.f, 0.f); }

void TotemIntimidation::Init(Figure& owner, const ::SkillData& data) {
  SkillLaunchBase::Init(owner, data);
  Arm(owner);
  MainDamage = (SkillData.arg3 + owner.PlayerAttribute.attributeCurrent.MATK) * combat::DamageFactor(owner);
}

// The amount is negated to lower the attack: an arg4 of 10 is given as -10.
void TotemIntimidation::Arrive() { Strike(DAMAGE_TYPE::NORMAL, kAttributeValueEffect, kAttackType, -SkillData.arg4, SkillData.arg5); }
