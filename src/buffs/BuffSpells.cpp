/*
 * Volleys of instant spells. BuffBackfire, BuffSpark and BuffIceHeart go through HitPicks, which
 * strikes a random few foes and then gives the survivors an effect; they differ in the power
 * callback, the damage type and the gift. The other spells walk their units themselves, and
 * BuffAbsorptionBarrier works on the owner's own team, moving shield power into ATK. A hit may
 * remove units, so a volley holds the owner in a Ref, tests figures again after striking, and
 * keeps the struck unit's position from before the hit.
 */
#include "buffs/BuffSpells.h"

#include <cmath>
#include <functional>

#include "buffs/StrikeSupport.h"
#include "engine/data/Format.h"
#include "engine/math/Mathf.h"
#include "units/BuffManager.h"
#include "units/Figure.h"
#include "units/FigureParts.h"
#include "units/SustainSlots.h"

using engine::Ref;
using engine::Vector3;

namespace {

using strike::kAttributeValueEffect;
using strike::kBurnEffect;
using strike::kIceEffect;
using strike::kMoveSpeedType;
constexpr int kCannotMoveEffect = 58;
constexpr int kCannotAttackEffect = 179;
constexpr int kImprisonEffect = 142;

float Trunc(float v) { return static_cast<float>(engine::Mathf::TruncToInt(v)); }

// Up to a2 distinct foes of the owner, picked at random.
std::vector<Ref<Figure>> Picks(const Figure& owner, float upTo) {
  std::vector<Ref<Figure>> copy = strike::Opponents(owner);
  // The list size goes in as the ceiling: an a2 of 5 against 3 foes gives at most 3 picks.
  return combat::RandomPicks(copy, combat::UpToPicks(upTo, static_cast<int>(copy.size())));
}

}  // namespace

// The callback gets the foe first and the owner second. It runs just before each hit, so every
// strike uses the attributes as they stand at that moment.
void BuffSpellBase::HitPicks(const std::function<float(const Figure&, const Figure&)>& power, DAMAGE_TYPE type,
                             const ::SkillData& gift) {
  const Ref<Figure> owner = master;
  if (!owner) return;
  // Read before the first hit, because the effect is shown after a hit, when the owner may no
  // longer be there to ask.
  BattleContext* battle = owner->Battle();
  for (const Ref<Figure>& unit : Picks(*owner, SkillData.arg2)) {
    // An earlier hit of this volley may have removed the owner, which the power callback and the
    // hit both need.
    if (!owner) return;
    if (!combat::Alive(unit)) continue;
    const Vector3 at = unit->Position();
    strike::Hit(combat::HitFamily::Spell, power(*unit, *owner), type, owner.get(), *unit);
    if (combat::Alive(unit)) combat::GiveEffect(*unit, gift);
    combat::EffectAt(battle, AttackEffect, at);
  }
}

void BuffIceSealing::BuffEffect() {
  BuffBase::BuffEffect();
  const Ref<Figure> owner = master;
  if (!owner) return;
  BattleContext* battle = owner->Battle();
  for (const Ref<Figure>& unit : strike::Opponents(*owner)) {
    if (!owner) return;
    if (!combat::Alive(unit)) continue;
    const Vector3 at = unit->Position();
    // For example, power 20 and MATK 30 with a damage factor of 1.5 deal 75.
    const float dealt = (power + owner->PlayerAttribute.attributeCurrent.MATK) * combat::DamageFactor(*owner);
    strike::Hit(combat::HitFamily::Spell, dealt, DAMAGE_TYPE::ICE, owner.get(), *unit);
    // The Frozen slot is the flag BuffFrozenState raises on its holder. It is read after the hit,
    // so only a foe that survives and is still frozen gets iced.
    if (combat::Alive(unit) && unit->m_BuffList[Slot::Frozen].arg1 > 0.f) strike::Give(*unit, kIceEffect, 1.f, SkillData.arg2);
    combat::EffectAt(battle, AttackEffect, at);
  }
}

// Deals no damage itself. The two holds take their seconds as first argument, while the
// imprisonment takes the amount a3 first and the seconds second, so all three last a4 seconds.
void BuffImprisonmentSpell::BuffEffect() {
  const Ref<Figure> owner = master;
  if (!owner) return;
  for (const Ref<Figure>& unit : Picks(*owner, SkillData.arg2)) {
    if (!combat::Alive(unit)) continue;
    strike::Give(*unit, kCannotMoveEffect, SkillData.arg4);
    strike::Give(*unit, kCannotAttackEffect, SkillData.arg4);
    strike::Give(*unit, kImprisonEffect, SkillData.arg3, SkillData.arg4);
  }
  // Shown once a volley at the buff's own place, even when nobody was picked.
  if (owner) combat::EffectAt(owner->Battle(), AttackEffect, transform()->position());
}

void BuffBackfire::BuffStart(BuffManager& manager, const ::SkillData& data) {
  BuffBase::BuffStart(manager, data);
  strike::OwnInterval(*this);
}

void BuffBackfire::BuffEffect() {
  // The foe's own ATK sets the blow: ATK 200 with a3 at 50 strikes for 100. The owner's damage
  // factor is not applied here, unlike in BuffSpark and BuffIceHeart.
  HitPicks([this](const Figure& unit, const Figure&) { return unit.PlayerAttribute.attributeCurrent.ATK * SkillData.arg3 / 100.f; },
           DAMAGE_TYPE::NORMAL, {kAttributeValueEffect, kMoveSpeedType, Trunc(SkillData.arg4), Trunc(SkillData.arg5), 0.f, 0.f});
}

void BuffSpark::BuffStart(BuffManager& manager, const ::SkillData& data) {
  BuffBase::BuffStart(manager, data);
  strike::OwnInterval(*this);
}

void BuffSpark::BuffEffect() {
  HitPicks([this](const Figure& unit, const Figure& owner) {
    return (unit.PlayerAttribute.attributeCurrent.MATK + SkillData.arg3) * combat::DamageFactor(owner);
  }, DAMAGE_TYPE::FIRE, {kBurnEffect, 1.f, 5.f, 0.f, 0.f, 0.f});
}

void BuffIceHeart::BuffStart(BuffManager& manager, const ::SkillData& data) {
  BuffBase::BuffStart(manager, data);
  strike::OwnInterval(*this);
}

void BuffIceHeart::BuffEffect() {
  // Shown as fire, as the spell has always been.
  HitPicks([this](const Figure& unit, const Figure& owner) {
    // Here a3 is a plain multiplier, not a percentage: MATK 40, a3 of 2 and a factor of 1 give 80.
    return unit.PlayerAttribute.attributeCurrent.MATK * SkillData.arg3 * combat::DamageFactor(owner);
  }, DAMAGE_TYPE::FIRE, {kIceEffect, 1.f, SkillData.arg4, 0.f, 0.f, 0.f});
}

void BuffFullCombustion::BuffEffect() {
  BuffBase::BuffEffect();
  const Ref<Figure> owner = master;
  if (!owner) return;
  BattleContext* battle = owner->Battle();
  for (const Ref<Figure>& unit : strike::Opponents(*owner)) {
    if (!combat::Alive(unit)) continue;
    strike::Give(*unit, kBurnEffect, 1.f, 5.f);
    combat::EffectAt(battle, AttackEffect, unit->Position());
  }
}

void BuffAbsorptionBarrier::BuffStart(BuffManager& manager, const ::SkillData& data) {
  BuffBase::BuffStart(manager, data);
  strike::OwnInterval(*this);
}

void BuffAbsorptionBarrier::BuffEffect() {
  const Ref<Figure> owner = master;
  if (!owner) return;
  BattleContext* battle = owner->Battle();
  // Collects what this volley takes; without the reset, the last volley's take would be granted
  // again.
  power = 0.f;
  for (const Ref<Figure>& unit : combat::TeamCopy(battle, owner->m_Team)) {
    if (!unit || !unit->m_BuffManager) continue;
    float sum = 0.f;
    for (const Ref<BuffBase>& ref : unit->m_BuffManager->buffList) {
      BuffBase* shield = ref.get();
      if (!shield || shield->SkillData.ID != combat::kShieldEffect || !(shield->power > 0.f)) continue;
      // A share of what is left, so repeated volleys take less each time: at a3 of 25 a shield of
      // 80 loses 20, then 15.
      const float share = shield->power * SkillData.arg3 / 100.f;
      shield->power -= share;
      sum += share;
    }
    // The unit's shield total must drop by the same sum its shield buffs lost, or the two would
    // drift apart.
    unit->CurrentShield(unit->CurrentShield() - sum);
    power += sum;
    if (sum > 0.f) combat::EffectAt(battle, TargetEffect, unit->Position());
  }
  if (power > 0.f) {
    // Only whole points become ATK: 37.8 taken from the shields gives 37.
    const float gain = std::floor(power);
    combat::AddAtk(*owner, gain);
    if (IFlyStrings* texts = combat::FlyStrings(*owner))
      texts->CreateItem("吸收屏障，攻击力+" + engine::Format::General(gain), 1.f, combat::kWhite,
                        transform()->position() + Vector3{0.f, 1.5f, 0.f});
  }
  combat::EffectAt(battle, MainEffect, owner->Position());
}
