/*
 * Runs the three extra effects that may follow a delivered strike, in a fixed order: a charge
 * bullet, the blade storm, then the stun aura. Each reads its own slot of the attacker's
 * m_BuffList and returns early when that slot is idle. Charge and storm reuse the strike's
 * HurtData, so its power, critical and entries carry over; the storm also keeps its strike count
 * in its slot between calls.
 */
#include <string>

#include "core/GameLog.h"
#include "engine/core/Transform.h"
#include "engine/math/Quaternion.h"
#include "units/BulletBase.h"
#include "units/CombatSupport.h"
#include "units/Figure.h"
#include "units/FigureStrikeParts.h"
#include "units/PSEffectBase.h"
#include "units/SustainSlots.h"

namespace FigureStrike::detail {

namespace {

constexpr float kProcTextHeight = 1.5f;

// A bullet of passive configuration 6's template, from the attacker at the target, full power.
void Charge(Figure& attacker, const HurtData& hurt, const engine::Ref<Figure>& target) {
  const float chance = attacker.m_BuffList[Slot::ChargeBullet].arg1;
  if (chance <= 0.f || !combat::StrictChance(attacker, chance)) return;
  combat::FloatText(attacker, "冲锋！", kProcTextHeight, 1.f, combat::kWhite);
  const std::string* templ = ActiveTemplate(Slot::ChargeBullet);
  if (!templ) return;
  BulletBase* bullet = TakeBullet(attacker, *templ);
  if (!bullet) {
    GameLog("冲锋模板缺少子弹组件：" + *templ);
    return;
  }
  if (target) {
    // The bullet already stands at the attacker plus this same offset, so the offset cancels out
    // and the flight runs parallel to the line between the two units.
    const engine::Vector3 way = target->Position() + combat::BulletOffset(attacker) - bullet->transform()->position();
    if (way.sqrMagnitude() > 1e-10f) bullet->transform()->SetRotation(engine::Quaternion::LookRotation(way));
  }
  bullet->Init(hurt);
}

// Every a1 + 1-th strike that reaches the procs hits the adjacent enemies with a2 % of the hit.
void BladeStorm(Figure& attacker, const HurtData& hurt) {
  BuffData& storm = attacker.m_BuffList[Slot::BladeStorm];
  if (storm.arg1 <= 0.f) return;
  storm.arg3 += 1.f;
  // a3 counts strikes. With a1 = 2 the counts 1 and 2 stop here, and 3 sets off the storm and
  // starts again from 0.
  if (!(storm.arg1 < storm.arg3)) return;
  storm.arg3 = 0.f;
  const float share = storm.arg2 / 100.f;
  combat::FloatText(attacker, "剑刃风暴！", kProcTextHeight, 1.f, combat::kWhite);
  if (const std::string* templ = ActiveTemplate(Slot::BladeStorm)) {
    // The effect is only for show: without a template or an effect the damage below is still
    // dealt.
    if (PSEffectBase* effect = PlayEffect(attacker, *templ, attacker.Position() + combat::BulletOffset(attacker))) {
      // Mirrors the unit's facing.
      const engine::Transform* node = attacker.m_MoveContrl ? attacker.m_MoveContrl->RotationNode() : nullptr;
      engine::Vector3 scale = effect->transform()->localScale();
      // A missing rotation node counts as scale 1, which gives the effect -1.
      scale.x = -(node ? node->localScale().x : 1.f);
      effect->transform()->SetLocalScale(scale);
    }
  }
  for (const engine::Ref<Figure>& unit : combat::NearUnits(attacker, 1, attacker.GetEnemyTeam())) {
    if (!combat::Alive(unit)) continue;
    HurtData copy = hurt;
    copy.m_AttackPower = hurt.m_AttackPower * share;
    copy.m_Victim = unit;
    unit->Damage(copy);
  }
}

// Stuns the adjacent enemies for a2.
void StunAura(Figure& attacker) {
  const BuffData& aura = attacker.m_BuffList[Slot::StunAdjacent];
  if (aura.arg2 <= 0.f || !combat::StrictChance(attacker, aura.arg1)) return;
  // Copied before any stun is given, so each enemy gets the same duration even if the slot changes
  // meanwhile.
  const float duration = aura.arg2;
  if (const std::string* templ = ActiveTemplate(Slot::StunAdjacent)) PlayEffect(attacker, *templ, attacker.Position() + combat::BulletOffset(attacker));
  for (const engine::Ref<Figure>& unit : combat::NearUnits(attacker, 1, attacker.GetEnemyTeam()))
    if (combat::Alive(unit)) combat::GiveEffect(*unit, SkillData{combat::kStunEffect, duration, 0.f, 0.f, 0.f, 0.f});
}

}  // namespace

void RunProcs(Figure& attacker, const HurtData& hurt, const engine::Ref<Figure>& target) {
  const engine::Ref<Figure> self(&attacker);
  Charge(attacker, hurt, target);
  BladeStorm(attacker, hurt);
  // The storm's victims may strike back hard enough to end the attacker.
  if (combat::Alive(self)) StunAura(attacker);
}

}  // namespace FigureStrike::detail
