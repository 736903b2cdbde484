/*
 * Resolves hits between units. Damage takes one hit through reactions, dodge roll, reduction,
 * shields, health and on-hit effects, and ends in a flash, a revival or death. AttackAction is the
 * striking side, with its gains and their price. Slots of m_BuffList switch most steps on, an
 * argument above 0 meaning active. Counterattacks go back through the attacker's own Damage, so
 * one call can end either unit; that is why Dead and combat::Alive are asked again between steps.
 */
#include <algorithm>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/data/Format.h"
#include "engine/math/Mathf.h"
#include "engine/math/Random.h"
#include "units/BuffBase.h"
#include "units/BuffManager.h"
#include "units/CombatSupport.h"
#include "units/Figure.h"
#include "units/BattleContext.h"
#include "units/SustainSlots.h"

using engine::Mathf;

namespace {

bool InBattle(const Figure& unit) { return unit.Battle() && unit.Battle()->GameType() == GAME_TYPE::BATTLE; }

// NORMAL_CRITICAL, POISONING_CRITICAL, FIRE, ICE, BLOOD and NORMAL_BLOCK.
bool IsOddType(DAMAGE_TYPE type) { return static_cast<int>(type) % 2 == 1; }

// The roles swap: the unit that was hit becomes the murderer, so its own lifesteal and kill reward
// apply to what the counter does.
HurtData CounterHit(Figure& victim, Figure& attacker, float power) {
  HurtData hit;
  hit.m_AttackPower = power;
  hit.m_DamageType = DAMAGE_TYPE::NORMAL;
  hit.m_Murderer = &victim;
  hit.m_Victim = &attacker;
  hit.CanNotDodge = true;
  hit.DamageKind = DAMAGE_KIND::SKILL;  // so a counterattack never draws one back
  return hit;
}

bool IsShield(const BuffBase* buff) { return buff && !buff->Ended() && buff->SkillData.ID == combat::kShieldEffect; }

// Most hits meet no shield: the list is copied only when one is there to take them.
bool HasShield(const std::vector<engine::Ref<BuffBase>>& buffs) {
  return std::any_of(buffs.begin(), buffs.end(), [](const engine::Ref<BuffBase>& ref) { return IsShield(ref.get()); });
}

// The effect an on-hit entry becomes on the victim; 0 for entries that give none.
int ConvertedEffect(int entry) {
  switch (entry) {
    case 33: return 32;
    case 37: return 19;
    case 57: return combat::kStunEffect;
    case 86: return 88;
    case 108: return 114;
    case 152: return 137;
    case 165: return 138;
    case 175: return 176;
    default: return 0;
  }
}

}  // namespace

void Figure::AttackAction() {
  // The cost never takes the unit below 1 HP; a unit already below 1 pays nothing.
  auto pay = [this](float cost) {
    // With 5 HP and a cost of 10, 4 is paid and 1 HP stays. At 0.5 HP this gives -0.5, which the
    // next line raises to 0 so that the cost never heals.
    float paid = currentHealth - cost < 1.f ? currentHealth - 1.f : cost;
    paid = Mathf::Max(paid, 0.f);
    combat::FloatDamage(*this, engine::Format::General(paid), DAMAGE_TYPE::NORMAL);
    CurrentHealth(currentHealth - paid);
  };
  // The gains are given even when there is no price: at arg3 = 0 nothing is paid and no number is
  // shown, unlike the slot below.
  if (const BuffData s = m_BuffList[Slot::StrikeCost]; s.arg1 > 0.f) {
    combat::AddAtk(*this, s.arg1);
    combat::AddAspeedP(*this, s.arg2);
    if (s.arg3 > 0.f) pay(s.arg3);
  }
  if (const BuffData s = m_BuffList[Slot::StrikeCostAtk]; s.arg1 > 0.f) {
    combat::AddAtk(*this, s.arg1);
    pay(s.arg2);  // also at 0, which shows "0"
  }
  if (const float a1 = m_BuffList[Slot::AspeedPerStrike].arg1; a1 > 0.f) combat::AddAspeedP(*this, a1);
}

// The order of steps decides the amounts: shields take what reduction leaves, health takes what
// shields leave, and that rest is what UnattackBuff uses for lifesteal. A dodge skips the on-hit
// effects, while invulnerability only leaves the damage at 0 and lets them land.
void Figure::Damage(::HurtData hurt) {
  if (!InBattle(*this)) return;
  // Already killed (two hits in one frame): no second death. A revive clears Dead inside the hit
  // that caused it, so a revived unit takes hits again.
  if (Dead) return;
  BeforeUattackedAction(hurt);
  if (Dead) return;  // the reactions' fallout ended it meanwhile
  // DODGE 30 evades the rolls 0 to 29. The comparison is strict, so DODGE 0 never evades.
  if (!hurt.CanNotDodge && PlayerAttribute.attributeCurrent.DODGE > static_cast<float>(engine::Random::Range(0, 100))) {
    DodgeAction();
    combat::FloatText(*this, "MISS！", 3.f, 0.8f, combat::kWhite);
    return;
  }
  float taken = 0.f;
  if (m_BuffList[Slot::Invulnerable].arg1 <= 0.f) {
    taken = CalculateDamage(hurt);
    if (taken > 0.f && m_BuffManager && HasShield(m_BuffManager->buffList)) {
      // A snapshot: an emptied shield leaves the container's list as it ends.
      const std::vector<engine::Ref<BuffBase>> buffs = m_BuffManager->buffList;
      for (const engine::Ref<BuffBase>& ref : buffs) {
        BuffBase* shield = ref.get();
        if (!IsShield(shield)) continue;
        // A hit of 30 on shields of 10 and 50 empties the first, carries 20 on and leaves the
        // second at 30. A shield exactly equal to the hit goes the other way and ends, instead of
        // staying in the list with 0 power.
        if (taken < shield->power) {
          shield->power -= taken;
          CurrentShield(currentShield - taken);
          taken = 0.f;
          break;
        }
        const float absorbed = shield->power;
        // The unit's shield value and the shield's own power must drop by the same amount. Power
        // is zeroed before BuffEnd, so whatever runs at the end finds an empty shield.
        CurrentShield(currentShield - absorbed);
        shield->power = 0.f;
        shield->BuffEnd();
        taken -= absorbed;
      }
    }
    if (taken > 0.f) CurrentHealth(currentHealth - taken);
  }
  UnattackBuff(hurt, taken);
  if (Dead) return;  // an effect the hit gave ended it already
  if (currentHealth > 0.f) {
    if (ColorContrl) ColorContrl->Flash();
    return;
  }
  Dead = true;
  // A reference, unlike the copies taken of other slots, so that the used charge is written back:
  // arg1 = 2 gives two returns. A revived unit leaves here, so its killer gets no reward and OnDie
  // does not run.
  if (BuffData& revives = m_BuffList[Slot::Revives]; revives.arg1 > 0.f) {
    revives.arg1 -= 1.f;
    CurrentHealth(PlayerAttribute.attributeCurrent.MHP);
    combat::FloatText(*this, "信木头哥得永生！！", 3.f, 0.8f, combat::kGreen);
    Dead = false;
    return;
  }
  MurdererActive(hurt);
  OnDie();
}

// Runs before the dodge roll, so a hit that is then dodged has still been answered.
void Figure::BeforeUattackedAction(const ::HurtData& hurt) {
  if (hurt.DamageKind != DAMAGE_KIND::NORMAL) return;
  const float extra = m_BuffList[Slot::CounterRepeats].arg1;
  // An extra of 2 gives 3 counters; 0.5 truncates to 0 and gives the usual one.
  const int repeats = extra > 0.f ? Mathf::TruncToInt(extra) + 1 : 1;
  const AttributeCurrent& cur = PlayerAttribute.attributeCurrent;
  const engine::Ref<Figure> attacker = hurt.m_Murderer;
  // The attacker's Damage may kill it (and a death's fallout this unit): the repeats stop then.
  auto counter = [&](const char* text, float power) {
    for (int i = 0; i < repeats && combat::Alive(attacker) && !Dead; ++i) {
      combat::FloatText(*attacker, text, 3.f, 1.f, combat::kWhite);
      attacker->Damage(CounterHit(*this, *attacker, power));
    }
  };

  // arg1 = 5 on 1000 MHP strikes for 50; arg1 = 20 would give 200 and is held at 100, like the ATK
  // counter below. The flat counter has no such cap.
  if (const float a1 = m_BuffList[Slot::CounterMhp].arg1; a1 > 0.f) counter("反击！", Mathf::Min(cur.MHP * a1 / 100.f, 100.f));
  // arg1 is the chance and arg2 becomes the stun's first argument. The stun is tried once per hit,
  // whatever the number of repeats.
  if (const BuffData s = m_BuffList[Slot::StunAttacker]; s.arg2 > 0.f && combat::Alive(attacker) && ChanceTest(s.arg1)) {
    const SkillData stun{combat::kStunEffect, s.arg2, 0.f, 0.f, 0.f, 0.f};
    combat::GiveEffect(*attacker, stun);
    if (m_BuffList[Slot::Spread].arg1 > 0.f)
      for (const engine::Ref<Figure>& unit : combat::NearUnits(*attacker, 1, attacker->m_Team))
        if (unit) combat::GiveEffect(*unit, stun);
  }
  if (const float a1 = m_BuffList[Slot::CounterFlat].arg1; a1 > 0.f) counter("反击2！", a1);
  // One chance test covers all repeats: arg2 = 10 on 500 MHP with 2 repeats heals 50 twice or not
  // at all.
  if (const BuffData s = m_BuffList[Slot::HealWhenHit]; s.arg2 > 0.f && ChanceTest(s.arg1))
    for (int i = 0; i < repeats; ++i) Healing(s.arg2 / 100.f * cur.MHP);
  if (const float a1 = m_BuffList[Slot::CounterAtk].arg1; a1 > 0.f)
    counter("反击3！", Mathf::Min(a1 / 100.f * cur.ATK, 100.f));
}

void Figure::DodgeAction() {
  if (const float a1 = m_BuffList[Slot::HealOnDodge].arg1; a1 > 0.f)
    Healing(a1 * PlayerAttribute.attributeCurrent.MHP / 100.f);
  if (const float a1 = m_BuffList[Slot::AspeedOnDodge].arg1; a1 > 0.f) {
    combat::AddAspeedP(*this, a1);
    combat::FloatText(*this, "闪避获得攻速", 3.f, 1.f, combat::kWhite);
  }
}

// Percentages come first, then the flat block, then rounding: power 100 on a vulnerable unit with
// P_REDUCE_INJURY 25 and a block of 30 goes 120, 90, 60. The hit is a copy, so a change to
// NORMAL_BLOCK affects the number shown here, while UnattackBuff still tests the type the hit came
// with.
float Figure::CalculateDamage(::HurtData hurt) {
  const AttributeCurrent& cur = PlayerAttribute.attributeCurrent;
  float p = hurt.m_AttackPower;
  if (m_BuffList[Slot::Vulnerable].arg1 > 0.f) p *= 1.2f;
  if (cur.P_REDUCE_INJURY > 0.f) {
    // A reduction of 120 gives -0.2, held at 0 so that the hit cannot turn negative; the minimum
    // further down still makes it 1.
    const float f = 1.f - cur.P_REDUCE_INJURY / 100.f;
    p = Mathf::Max(f, 0.f) * p;
    if (f < 1.f && hurt.m_DamageType == DAMAGE_TYPE::NORMAL) hurt.m_DamageType = DAMAGE_TYPE::NORMAL_BLOCK;
  }
  if (hurt.DamageKind == DAMAGE_KIND::MAGIC && cur.M_REDUCE_INJURY > 0.f)
    p = Mathf::Max(1.f - cur.M_REDUCE_INJURY / 100.f, 0.f) * p;
  if (const float block = m_BuffList[Slot::FlatBlock].arg1; hurt.DamageKind == DAMAGE_KIND::NORMAL && block > 0.f) {
    hurt.m_DamageType = DAMAGE_TYPE::NORMAL_BLOCK;
    p -= block;
    // The share is taken of the whole block, not of the damage it stopped: 50 percent of a block
    // of 15 adds 7 MHP even against a hit of 3.
    if (const float share = m_BuffList[Slot::BlockToMhp].arg1; share > 0.f)
      combat::AddMhp(*this, Mathf::Floor(share * block / 100.f));
  }
  // At least 1, never more than the HP left (rounded up).
  p = Mathf::Max(Mathf::Round(p), 1.f);
  // The cap by health comes before the shields: with 20 HP left, a hit of 80 becomes 20, and no
  // more than 20 can drain from a shield. Rounding up lets a hit finish a unit that has a fraction
  // of a point left.
  const float amount = Mathf::Ceil(Mathf::Min(p, currentHealth));
  combat::FloatDamage(*this, engine::Format::Fixed(amount, 0), hurt.m_DamageType);
  if (amount > 0.f) combat::GiveEffect(*this, SkillData{combat::kHitMarkerEffect, 1.f, 0.3f, 0.f, 0.f, 0.f});
  return amount;
}

// The second argument is the damage left after shields. A fully absorbed hit passes 0, which
// yields no lifesteal, yet its effects are still given.
void Figure::UnattackBuff(const ::HurtData& hurt, float taken) {
  // A killer that died meanwhile (a counterattack) gains nothing; its hit still lands.
  const engine::Ref<Figure>& attackerRef = hurt.m_Murderer;
  if (combat::Alive(attackerRef)) {
    Figure& attacker = *attackerRef;
    const bool odd = IsOddType(hurt.m_DamageType);
    if (const float a1 = attacker.m_BuffList[Slot::AtkPerOddHit].arg1; a1 > 0.f && odd) combat::AddAtk(attacker, a1);
    if (const float a1 = attacker.m_BuffList[Slot::AspeedPerOddHit].arg1; a1 > 0.f && odd) combat::AddAspeedP(attacker, a1);
    if (const float a1 = attacker.m_BuffList[Slot::AtkPerHit].arg1; a1 > 0.f) combat::AddAtk(attacker, a1);
  }
  if (hurt.AttackBuff) {
    // A copy: the list is shared with every other copy of the hit.
    const std::vector<SkillData> entries = *hurt.AttackBuff;
    // Read once, before the effects run. It needs the attacker to exist, not to be alive, so a hit
    // that outlives its attacker still spreads.
    const bool spread = attackerRef && attackerRef->m_BuffList[Slot::Spread].arg1 > 0.f;
    for (const SkillData& entry : entries) {
      // A non-zero conversion is the condition itself. Entries that convert to nothing and are
      // neither 78 nor 140 have no effect here.
      if (const int effect = ConvertedEffect(entry.ID)) {
        const SkillData give{effect, entry.arg1, entry.arg2, entry.arg3, 0.f, 0.f};
        combat::GiveEffect(*this, give);
        if (spread)
          for (const engine::Ref<Figure>& unit : combat::NearUnits(*this, 1, m_Team))
            if (unit) combat::GiveEffect(*unit, give);
      } else if (entry.ID == 78) {
        // arg1 = 20 on 55 damage heals the attacker by 11; fractions are dropped.
        if (combat::Alive(attackerRef)) attackerRef->Healing(Mathf::Floor(entry.arg1 * taken / 100.f));
      } else if (entry.ID == 140) {
        combat::AddMhp(*this, -entry.arg1);
      }
    }
  }
  // Asked again because the effects given above may have ended the attacker.
  if (combat::Alive(attackerRef)) {
    // Also at 0, which shows "+0".
    if (const float vampire = attackerRef->PlayerAttribute.attributeCurrent.VAMPIRE; vampire > 0.f)
      attackerRef->Healing(Mathf::Floor(vampire * taken / 100.f));
  }
}

void Figure::MurdererActive(const ::HurtData& hurt) {
  const engine::Ref<Figure>& killer = hurt.m_Murderer;
  if (!combat::Alive(killer)) return;
  const BuffData& s = killer->m_BuffList[Slot::KillReward];
  if (s.arg1 <= 0.f) return;
  // The slot is a reference into the killer's live list, so the heal is read before the next call
  // can change it. 20 on 300 MHP heals 60.
  const float heal = s.arg2;
  combat::AddAspeedP(*killer, s.arg1);
  killer->Healing(Mathf::Round(heal / 100.f * killer->PlayerAttribute.attributeCurrent.MHP));
}
