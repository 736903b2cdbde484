/*
 * Works out one ordinary attack and delivers it. Strike holds the target, has CalculateHurtData
 * roll power, critical and on-hit entries into one HurtData, starts the attack action, then passes
 * that record to Shoot or Smite by attack type. Extra victims get copies with their own power and
 * victim, so the rolls are made once per strike. The answer of Shoot and Smite decides whether
 * RunProcs follows. The attacker's m_BuffList slots hold the parameters, and a few are also spent
 * here, so calculating a hit is not a pure query: it can heal the attacker, use up a charge and
 * put an effect on the target.
 */
#include "units/FigureStrike.h"

#include <algorithm>
#include <string>
#include <vector>

#include "core/GameLog.h"
#include "core/GameRoot.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Random.h"
#include "units/BuffBase.h"
#include "units/BuffManager.h"
#include "units/BulletBase.h"
#include "units/CombatSupport.h"
#include "units/Figure.h"
#include "units/BattleContext.h"
#include "units/FigureStrikeParts.h"
#include "units/PSEffectBase.h"
#include "units/SustainSlots.h"

using engine::Mathf;

namespace FigureStrike {

namespace {

// Gives 0 to 99: the integer Range leaves out its upper end, which the index pick in Shoot relies
// on too.
int Roll() { return engine::Random::Range(0, 100); }

SkillData Entry(int id, float x = 0.f, float y = 0.f, float z = 0.f) { return SkillData{id, x, y, z, 0.f, 0.f}; }

// The buffs a unit carries right now, ended ones left out.
template <class Fn>
void ForEachBuff(const Figure& unit, Fn&& fn) {
  if (!unit.m_BuffManager) return;
  for (const engine::Ref<BuffBase>& ref : unit.m_BuffManager->buffList)
    if (BuffBase* b = ref.get(); b && !b->Ended()) fn(*b);
}

bool CarriesBuff(const Figure& unit, int buffId) {
  bool found = false;
  ForEachBuff(unit, [&](const BuffBase& b) { found = found || b.m_BuffID == buffId; });
  return found;
}

// Each abnormal buff counts, two of the same id twice.
int AbnormalStates(const Figure& unit) {
  const GameRoot* root = GameRoot::Instance.get();
  if (!root) return 0;
  int k = 0;
  ForEachBuff(unit, [&](const BuffBase& b) {
    // A buff whose id has no configuration is not counted, just like one that is not abnormal.
    if (const BuffConfig* c = root->BuffLibConfig.Get(b.m_BuffID); c && c->IsAbnormalState) ++k;
  });
  return k;
}

// Null when the unit stands on no tile; the callers then answer "not on the edge" and "no enemies
// in range".
tilemap::TileEntity* FirstTile(const Figure& unit) {
  for (tilemap::TileEntity* t : unit.CurrentTiles)
    if (t) return t;
  return nullptr;
}

bool OnBattlefieldEdge(const Figure& unit) {
  const tilemap::TileEntity* tile = FirstTile(unit);
  return tile && tile->Rules && tile->Rules->IsBattlefieldEdge && tile->Rules->IsBattlefieldEdge->IsMet(*tile);
}

// The limit itself counts: with MHP 200 and percent 30, a unit at exactly 60 health passes.
bool AtOrBelowHpShare(const Figure& unit, float percent) {
  return unit.CurrentHealth() <= unit.PlayerAttribute.attributeCurrent.MHP * percent / 100.f;
}

void ReportMissingPart(const Figure& attacker, const std::string& templ, const char* part) {
  GameLog("攻击模板缺少" + std::string(part) + "组件，本次攻击没有伤害：" + templ + "（单位 " +
          std::to_string(attacker.FigureConfig.ID) + "）");
}

void Face(BulletBase& bullet, engine::Vector3 point) {
  const engine::Vector3 way = point - bullet.transform()->position();
  // Two points that all but coincide give no direction to look along, so the bullet then keeps the
  // rotation it has.
  if (way.sqrMagnitude() > 1e-10f) bullet.transform()->SetRotation(engine::Quaternion::LookRotation(way));
}

// Arms a placed bullet, turned toward its victim so that straight bullets fly at it too.
void Fire(BulletBase& bullet, const HurtData& hurt) {
  if (Figure* victim = hurt.m_Victim.get()) Face(bullet, victim->Position() + combat::BulletOffset(*victim));
  bullet.Init(hurt);
}

// The enemies within the attacker's range of its first tile, on the unit's map.
std::vector<engine::Ref<Figure>> EnemiesInRange(const Figure& attacker) {
  std::vector<engine::Ref<Figure>> out;
  const tilemap::TileEntity* tile = FirstTile(attacker);
  if (!attacker.m_Map || !tile) return out;
  const float range = static_cast<float>(attacker.PlayerAttribute.attributeCurrent.ARANGE);
  for (tilemap::ITileOccupant* o : attacker.m_Map->GetTilesFigures(tile->Position(), range, attacker.GetEnemyTeam()))
    if (auto* f = dynamic_cast<Figure*>(o)) out.emplace_back(f);
  return out;
}

// SHOOTER delivery. Answers whether the procs follow.
bool Shoot(Figure& attacker, const HurtData& hurt) {
  const std::string& templ = attacker.AttackObj;
  // Without a template nothing is delivered here, but the procs still get their turn.
  if (templ.empty()) return true;
  const BuffData& multi = attacker.m_BuffList[Slot::MultiShot];
  // Multi-shot replaces the ordinary bullet. It draws at random from the enemies in range and
  // gives m_Target no preference, so the target may go unhit; with nobody in range no bullet flies
  // and the procs are skipped as well.
  if (multi.arg1 > 0.f) {
    std::vector<engine::Ref<Figure>> pool = EnemiesInRange(attacker);
    // min(a1, n) bullets, a fractional a1 rounding up; no unit is shot twice.
    const float shots = Mathf::Min(multi.arg1, static_cast<float>(pool.size()));
    const float share = multi.arg2 / 100.f;
    // With a1 = 2.5 and four enemies the test passes for i = 1, 2 and 3 (2.5 > 0, 1, 2) and fails
    // at 2.5 > 3: three bullets. With two enemies shots is 2, so two.
    for (int i = 1; shots > static_cast<float>(i - 1) && !pool.empty(); ++i) {
      const auto pick = static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(pool.size())));
      engine::Ref<Figure> unit = pool[pick];
      pool.erase(pool.begin() + static_cast<std::ptrdiff_t>(pick));
      BulletBase* bullet = detail::TakeBullet(attacker, templ);
      if (!bullet) {
        ReportMissingPart(attacker, templ, "子弹");
        // After a first bullet has flown the strike counts as delivered, so a later failure ends
        // the volley and answers false.
        return i == 1;  // nothing flew: as without a bullet template
      }
      HurtData copy = hurt;
      // Taken from the original hit each time, so shares do not compound: power 80 at a2 = 50
      // gives every bullet 40.
      copy.m_AttackPower = hurt.m_AttackPower * share;
      copy.m_Victim = unit;
      Fire(*bullet, copy);
    }
    return false;
  }
  BulletBase* bullet = detail::TakeBullet(attacker, templ);
  if (!bullet) {
    ReportMissingPart(attacker, templ, "子弹");
    return true;
  }
  Fire(*bullet, hurt);
  return true;
}

// A hit effect at the struck unit, scattered a little; false when the battle makes none.
bool HitEffect(const std::string& templ, const Figure& unit) {
  const float r1 = engine::Random::Range(-0.5f, 0.5f);
  const float r2 = engine::Random::Range(-0.5f, 0.5f);
  return detail::PlayEffect(unit, templ, unit.Position() + engine::Vector3{r1, 1.f + r2, 0.f}) != nullptr;
}

// MELEE delivery. Answers whether the procs follow.
bool Smite(Figure& attacker, const HurtData& hurt, const engine::Ref<Figure>& target) {
  const std::string& templ = attacker.AttackObj;
  if (templ.empty()) return true;
  const TEAM enemies = attacker.GetEnemyTeam();
  BuffData& area = attacker.m_BuffList[Slot::AreaStrike];
  // Here a2 arms the strike and a1 is the percentage of power. The target gets no separate hit: it
  // is struck only if it is among the near units.
  if (area.arg2 > 0.f) {
    const float share = area.arg1 / 100.f;
    bool first = true;
    for (const engine::Ref<Figure>& unit : combat::NearUnits(attacker, 1, enemies)) {
      // Asked at each unit's turn, because one that was alive when the list was made may have died
      // since.
      if (!combat::Alive(unit)) continue;
      if (!HitEffect(templ, *unit)) {
        ReportMissingPart(attacker, templ, "特效");
        if (first) return true;  // the area strike stays armed, as without an effect template
        break;
      }
      first = false;
      HurtData copy = hurt;
      copy.m_AttackPower = hurt.m_AttackPower * share;
      copy.m_Victim = unit;
      unit->Damage(copy);
    }
    // One use spends the area strike, even when no living enemy was near or the effect failed
    // after the first unit.
    area.arg1 = 0.f;
    area.arg2 = 0.f;
    return false;
  }
  if (!target) return true;
  if (!HitEffect(templ, *target)) {
    ReportMissingPart(attacker, templ, "特效");
    return true;
  }
  target->Damage(hurt);
  // Read after the target's damage, so a change its reactions make to the slot counts; the copy
  // then stays fixed for all the neighbours.
  const float cleave = attacker.m_BuffList[Slot::Cleave].arg1;
  // Any cleave above zero suppresses the procs, whether or not a neighbour is there to be hit.
  if (cleave <= 0.f) return true;
  for (const engine::Ref<Figure>& unit : combat::NearUnits(attacker, 1, enemies)) {
    if (!combat::Alive(unit) || unit == target) continue;
    // The answer is ignored: a neighbour takes its damage even when no effect appears. Power 50
    // with cleave 40 deals 20.
    HitEffect(templ, *unit);
    HurtData copy = hurt;
    copy.m_AttackPower = hurt.m_AttackPower * cleave / 100.f;
    copy.m_Victim = unit;
    unit->Damage(copy);
  }
  return false;
}

}  // namespace

namespace detail {

// The bullet is only placed; the caller must still turn it if needed and arm it with Init.
BulletBase* TakeBullet(const Figure& attacker, const std::string& templ) {
  BulletBase* bullet = attacker.Battle() ? attacker.Battle()->CreateBullet(templ) : nullptr;
  if (bullet) bullet->transform()->SetPosition(attacker.Position() + combat::BulletOffset(attacker));
  return bullet;
}

PSEffectBase* PlayEffect(const Figure& unit, const std::string& templ, engine::Vector3 position) {
  return unit.Battle() ? unit.Battle()->CreateEffect(templ, position) : nullptr;
}

// Callers pass a Slot number, which serves as the passive's configuration id as well. The pointer
// leads into the library's own entry, so it is for immediate use and not owned by the caller.
const std::string* ActiveTemplate(int passiveId) {
  const GameRoot* root = GameRoot::Instance.get();
  const PassiveSkillConfig* config = root ? root->PassiveSkillLibConfig.Get(passiveId) : nullptr;
  return config && !config->ActivePrefab.empty() ? &config->ActivePrefab : nullptr;
}

}  // namespace detail

HurtData CalculateHurtData(Figure& attacker) {
  HurtData hurt;
  hurt.m_Murderer = &attacker;
  hurt.m_Victim = attacker.m_Target;
  hurt.DamageKind = DAMAGE_KIND::NORMAL;
  hurt.CanNotDodge = false;
  std::vector<SkillData>& entries = *hurt.AttackBuff;
  auto& slots = attacker.m_BuffList;
  const AttributeCurrent& cur = attacker.PlayerAttribute.attributeCurrent;
  Figure* target = attacker.m_Target.get();
  // The order of the steps matters: percentage bonuses on ATK come first, flat ones next, and
  // DMG_ADD scales the sum. ATK 100, edge bonus 20, flat 10 and DMG_ADD 50 give (100 * 1.2 + 10) *
  // 1.5 = 195.
  float power = cur.ATK;

  if (const float a1 = slots[Slot::EdgeTileBonus].arg1; a1 > 0.f && OnBattlefieldEdge(attacker))
    power *= 1.f + a1 / 100.f;
  if (target) {
    // These bonuses multiply one another: 20 from the edge and 50 here make 1.2 * 1.5 = 1.8 times
    // ATK, not 1.7.
    if (const float a1 = slots[Slot::BonusVsBuff5].arg1; a1 > 0.f && CarriesBuff(*target, 5)) power *= 1.f + a1 / 100.f;
    if (const float a1 = slots[Slot::BonusVsBuff114].arg1; a1 > 0.f && CarriesBuff(*target, 114))
      power *= 1.f + a1 / 100.f;
    if (const float a1 = slots[Slot::BonusPerAbnormal].arg1; a1 > 0.f) {
      const float k = static_cast<float>(AbnormalStates(*target));
      // Linear in the count: two abnormal buffs at a1 = 15 give 1.3 times the power.
      if (k * a1 > 0.f) power *= 1.f + k * a1 / 100.f;
    }
  }
  // The chance is tested only when the slot holds a bonus, so an idle slot makes no test.
  if (const BuffData& s = slots[Slot::ChanceAttackBonus]; s.arg2 > 0.f && attacker.ChanceTest(s.arg1)) power += s.arg2;
  if (const BuffData& s = slots[Slot::ChanceBonusEffect32]; s.arg2 > 0.f && attacker.ChanceTest(s.arg1)) {
    // Given at once, whatever becomes of the hit.
    if (target) combat::GiveEffect(*target, Entry(32, 0.f, 5.f, 6.f));
    power += s.arg2;
  }
  if (const float a1 = slots[Slot::FlatAttackBonus].arg1; a1 > 0.f) power += a1;
  // The same hit can also get an entry 57 from OnHit57 below; the two are not merged here.
  if (const BuffData& s = slots[Slot::ChanceBonusOnHit57]; s.arg2 > 0.f && attacker.ChanceTest(s.arg1)) {
    entries.push_back(Entry(57, s.arg3));
    power += s.arg2;
  }
  power *= 1.f + cur.DMG_ADD / 100.f;

  // CRT 15 crits on rolls 0..15: 16 in 100, and CRT 0 still on a roll of 0.
  const bool critical = cur.CRT >= static_cast<float>(Roll());
  if (critical) {
    float bonus = 0.f;
    if (target) {
      if (const BuffData& s = slots[Slot::LowHpCritA]; s.arg2 > 0.f && AtOrBelowHpShare(*target, s.arg1)) bonus += s.arg2;
      if (const BuffData& s = slots[Slot::LowHpCritB]; s.arg2 > 0.f && AtOrBelowHpShare(*target, s.arg1)) bonus += s.arg2;
      if (const float a1 = slots[Slot::CritVsAbnormal].arg1; a1 > 0.f && AbnormalStates(*target) > 0)
        power *= 1.f + a1 / 100.f;
    }
    // CRT_D is the whole multiplier in percent, and the low-health bonuses add to it as points.
    // Power 100 with CRT_D 150 and bonus 50 becomes 200; CritVsAbnormal at 20 lifts that to 240.
    power = power * (bonus + cur.CRT_D) / 100.f;
  }
  // A whole number of at least 1. Multi-shot, area and cleave shares are taken afterwards and are
  // not rounded here: 5 at half share is 2.5.
  hurt.m_AttackPower = Mathf::Max(Mathf::Round(power), 1.f);
  hurt.m_DamageType = critical ? DAMAGE_TYPE::NORMAL_CRITICAL : DAMAGE_TYPE::NORMAL;

  if (const BuffData& s = slots[Slot::OnHit33]; s.arg2 > 0.f && attacker.ChanceTest(s.arg1))
    entries.push_back(Entry(33, 0.f, s.arg2, s.arg3));
  if (const BuffData& s = slots[Slot::OnHit37]; s.arg1 > 0.f && attacker.ChanceTest(s.arg1))
    entries.push_back(Entry(37, 0.f, s.arg2));
  if (const float a1 = slots[Slot::HealPerStrike].arg1; a1 > 0.f) {
    // Healed while the hit is being calculated, so it does not depend on the hit landing.
    attacker.Healing(a1);
    if (const std::string* templ = detail::ActiveTemplate(Slot::HealPerStrike))
      detail::PlayEffect(attacker, *templ, attacker.Position() + engine::Vector3{0.f, 1.f, 0.f});
  }
  // The stun entry rolls against the stun chance, not against the slot's own a1.
  if (const BuffData& s = slots[Slot::OnHit57]; s.arg2 > 0.f && attacker.ChanceTest(attacker.PlayerAttribute.StunProbability))
    entries.push_back(Entry(57, s.arg2));
  if (BuffData& s = slots[Slot::CountedLifeSteal]; s.arg1 > 0.f) {
    // a1 is the number of strikes left: 3 gives the entry to three calculated hits, and then the
    // slot is idle.
    s.arg1 -= 1.f;
    entries.push_back(Entry(78, s.arg2));
  }
  // No chance test: the entry goes with each hit while the slot is set.
  if (const BuffData& s = slots[Slot::OnHit86]; s.arg2 > 0.f) entries.push_back(Entry(86, 0.f, s.arg2));
  if (const BuffData& s = slots[Slot::OnHit108]; s.arg1 > 0.f && attacker.ChanceTest(s.arg1))
    entries.push_back(Entry(108, 0.f, 5.f));
  if (slots[Slot::OnHit140].arg1 == 1.f) entries.push_back(Entry(140, 1.f));
  if (const float a1 = slots[Slot::OnHit152].arg1; a1 > 0.f) entries.push_back(Entry(152, 0.f, a1));
  if (const BuffData& s = slots[Slot::OnHit165]; s.arg2 > 0.f && attacker.ChanceTest(s.arg1))
    entries.push_back(Entry(165, 0.f, s.arg2));
  if (const BuffData& s = slots[Slot::OnHit175]; s.arg2 > 0.f) entries.push_back(Entry(175, 0.f, 0.f, s.arg2));
  return hurt;
}

void Strike(Figure& attacker) {
  // Held apart from m_Target: a stun from the defender's reactions clears it mid-strike.
  const engine::Ref<Figure> target = attacker.m_Target;
  // Leaving before the calculation means a strike without a target spends no charge and heals
  // nothing.
  if (!target) return;
  const engine::Ref<Figure> self(&attacker);
  // Rolled before the attack action and the delivery, so nothing they do to the attacker's buffs
  // can alter this hit's power.
  const HurtData hurt = CalculateHurtData(attacker);
  attacker.AttackAction();
  bool procs = true;
  // An attack type that is neither of the two delivers nothing and goes on to the procs.
  if (attacker.PlayerAttribute.AttackType == ATTACK_TYPE::SHOOTER) procs = Shoot(attacker, hurt);
  else if (attacker.PlayerAttribute.AttackType == ATTACK_TYPE::MELEE) procs = Smite(attacker, hurt, target);
  // A counterattack may have killed the attacker: the dead roll no procs.
  if (procs && combat::Alive(self)) detail::RunProcs(attacker, hurt, target);
}

}  // namespace FigureStrike
