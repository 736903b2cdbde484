/*
 * Launches homing missiles at random foes and resolves their arrival. The buff sets each missile's
 * power at launch and gives it a reference back to itself. A missile that kills its target raises
 * the buff's arg2 by one, so later volleys may fire one more.
 */
#include "buffs/BigMissile.h"

#include "buffs/StrikeSupport.h"
#include "engine/math/Mathf.h"
#include "tilemap/MapEntity.h"
#include "units/Figure.h"

using engine::Ref;

void BuffBigMissile::BuffEffect() {
  BuffBase::BuffEffect();
  const Ref<Figure> owner = master;
  if (!owner) return;
  std::vector<Ref<Figure>> copy = strike::Opponents(*owner);
  for (const Ref<Figure>& pick : combat::RandomPicks(copy, combat::IntPicks(SkillData.arg2, static_cast<int>(copy.size())))) {
    if (!pick || !owner) continue;
    auto* missile = dynamic_cast<BigMissile*>(LaunchAt(*owner, *pick, false));
    if (!missile) continue;
    // Fixed at launch, so later changes to the owner's ATK do not alter a missile in flight. ATK
    // 200, a3 = 150 and a factor of 1 give 300.
    const float power = owner->PlayerAttribute.attributeCurrent.ATK * SkillData.arg3 / 100.f * combat::DamageFactor(*owner);
    missile->SkillPower = engine::Mathf::Max(engine::Mathf::Round(power), 1.f);
    missile->BuffBigMissile = Ref<::BuffBigMissile>(this);
  }
  if (owner) combat::Sound(owner->Battle(), AttackSE);
}

void BigMissile::Init(Figure& owner) {
  SkillLaunchBase::Init(owner);
  Arm(owner);
}

void BigMissile::Arrive() {
  if (TargetStillThere()) {
    const Ref<Figure> target = TargetFigure;
    // Position and side are copied first because the hit may remove the target, and the effect and
    // splash still need them.
    const engine::Vector3 at = target->Position();
    const TEAM side = target->m_Team;
    strike::Log("missile arrival target=" + target->FigureConfig.Name, m_Belonger.get());
    strike::Hit(combat::HitFamily::Spell, SkillPower, DAMAGE_TYPE::NORMAL, m_Belonger.get(), *target);
    // The launcher may have ended with its owner: then the kill counts for nothing.
    if (target && target->Dead)
      if (::BuffBigMissile* launcher = BuffBigMissile.get(); launcher && !launcher->Ended()) launcher->SkillData.arg2 += 1.f;
    combat::EffectAt(Battle(), AttackEffect, at);
    // Centred on the target's tile, one step around, and limited to the side noted before the hit.
    for (const Ref<Figure>& unit : strike::UnitsAround(strike::MapOf(Battle(), target.get()), TargetTile->Position(), 1, side)) {
      if (unit.get() == target.get() || !combat::Alive(unit)) continue;
      const engine::Vector3 near = unit->Position();
      // Half power: 300 becomes 150. Kills made here do not raise the launcher's count.
      strike::Hit(combat::HitFamily::Spell, SkillPower * 0.5f, DAMAGE_TYPE::NORMAL, m_Belonger.get(), *unit);
      combat::EffectAt(Battle(), AttackEffect, near);
    }
  }
  // Reached also when the target is gone; the missile then ends without a hit.
  DestroySelf();
}
