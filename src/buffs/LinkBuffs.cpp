/*
 * Runs the lasting effects that carriers leave on a unit: drain links, degeneration and control.
 * Each start calls the base first, then takes its length from SkillData.arg1 and stores what later
 * steps need. Links keep checking their source and end without it, while degeneration and control
 * undo at the end what they did at the start, from values saved then.
 */
#include "buffs/LinkBuffs.h"

#include "buffs/StrikeSupport.h"
#include "core/GameRoot.h"
#include "units/CombatSupport.h"
#include "units/Figure.h"
#include "units/FigureParts.h"

using engine::Ref;

// ---- drain links ----

void DrainLinkBase::BuffStart(BuffManager& manager, const ::SkillData& data) {
  BuffBase::BuffStart(manager, data);
  Duration = SkillData.arg1;
  Time = 0.f;
  if (LinkLine && LinkLine->Line) LinkLine->Line->useWorldSpace = true;
  // Without a source there is nobody to heal or to draw the line to.
  if (!combat::Alive(BuffSource)) {
    // Ending here, before StartPower, matters because BuffDizzinessLink reads its source's ATK
    // there without a check.
    BuffEnd();
    return;
  }
  power = StartPower();
  // Update does nothing until this is set, so a link that failed to start is never drawn.
  buffSetEnd = true;
}

void DrainLinkBase::BuffEffect() {
  const Ref<Figure> holder = master;
  const Ref<Figure> source = BuffSource;
  const bool sourced = combat::Alive(source);
  if (!holder || (!sourced && !HitsWithoutSource())) return;
  HurtData hurt = combat::MakeHit(combat::HitFamily::OverTime, power, DAMAGE_TYPE::NORMAL, nullptr, *holder);
  // The hit is built without an attacker; the source is attached only as the murderer.
  hurt.m_Murderer = source;
  holder->Damage(std::move(hurt));
  // The damage may have ended the source, so it is checked again before the heal.
  if (combat::Alive(source)) source->Healing(power);
}

void DrainLinkBase::Update() {
  if (!buffSetEnd || Ended()) return;
  if (Figure* source = BuffSource.get(); source && !source->Dead) {
    if (LinkLine) LinkLine->Show(transform()->position(), source->Position(), LineColor);
    return;
  }
  // Cleared before BuffEnd, so the ending is not run again on a later frame.
  buffSetEnd = false;
  if (LinkLine) LinkLine->Hide();
  BuffEnd();
}

float BuffDizzinessLink::StartPower() const {
  // Taken once, at the start: 20 percent of 150 ATK drains 30 a tick, even if the source's ATK
  // changes later.
  return SkillData.arg2 / 100.f * BuffSource->PlayerAttribute.attributeCurrent.ATK;
}

// ---- degeneration ----

void BuffDegenerate::BuffStart(BuffManager& manager, const ::SkillData& data) {
  BuffBase::BuffStart(manager, data);
  Duration = SkillData.arg1;
  Time = 0.f;
  power = SkillData.arg3;
  // The end adds back this saved amount and not SkillData.arg2, so start and end cancel out.
  taken_ = SkillData.arg2;
  if (master) combat::AddAtk(*master, -taken_);
}

void BuffDegenerate::BuffEffect() {
  if (master) strike::Hit(combat::HitFamily::OverTime, power, DAMAGE_TYPE::POISONING, nullptr, *master);
}

void BuffDegenerate::OnBuffEnd() {
  if (master) combat::AddAtk(*master, taken_);
}

// ---- control ----

void PuppetControl::BuffStart(BuffManager& manager, const ::SkillData& data) {
  BuffBase::BuffStart(manager, data);
  Duration = SkillData.arg1;
  // Must come before Turn, which overwrites m_Team.
  if (master) before_ = master->m_Team;
  // The cast drops the fraction: 1.9 gives FRIEND, while 0 or 2 gives ENEMY.
  Turn(static_cast<int>(SkillData.arg2) == 1 ? TEAM::FRIEND : TEAM::ENEMY);
}

void PuppetControl::OnBuffEnd() { Turn(before_); }

// Serves both the start and the end of control. The side is set first, so the later calls work on
// a unit that already has it; movement and attack are stopped before the unit enters its chase
// afresh.
void PuppetControl::Turn(TEAM side) {
  Figure* unit = master.get();
  if (!unit) return;
  unit->m_Team = side;
  combat::PaintSide(*unit);
  if (unit->Battle()) unit->Battle()->MoveToTeam(*unit, side);
  if (unit->m_MoveContrl) unit->m_MoveContrl->StopMove();
  unit->StopAttack();
  unit->StateMachine.ChangeState(unit->ChaseState.get());
}
