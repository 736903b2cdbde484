/*
 * State buffs that mark their holder in its m_BuffList. BuffStart runs the base start first, then
 * takes Duration from the argument that class uses for its seconds and writes the slot; OnBuffEnd
 * undoes what the start did. Anything a start changes on the holder needs its counterpart in
 * OnBuffEnd.
 */
#include "buffs/BuffStates.h"

#include "units/CombatSupport.h"
#include "units/Figure.h"
#include "units/SustainSlots.h"

namespace {

constexpr int kStunDamageTeamSlot = 14;

// Does nothing without a holder, so start and end can call it unchecked.
void SetSlot(const engine::Ref<Figure>& owner, int slot, float value) {
  if (owner) owner->m_BuffList[static_cast<std::size_t>(slot)].arg1 = value;
}

// Counts instead of overwriting: two overlapping holds bring the slot to 2, and the first to end
// leaves 1, so the holder stays held.
void AddSlot(const engine::Ref<Figure>& owner, int slot, float delta) {
  if (owner) owner->m_BuffList[static_cast<std::size_t>(slot)].arg1 += delta;
}

void RestartMover(const engine::Ref<Figure>& owner) {
  if (owner && owner->m_MoveContrl) owner->m_MoveContrl->restart();
}

}  // namespace

void BuffInterrupt::BuffStart(BuffManager& manager, const ::SkillData& data) {
  BuffBase::BuffStart(manager, data);
  Duration = SkillData.arg2;
  SetSlot(master, Slot::HitMarker, 1.f);
}

void BuffInterrupt::OnBuffEnd() { SetSlot(master, Slot::HitMarker, 0.f); }

void BuffInvincibleState::BuffStart(BuffManager& manager, const ::SkillData& data) {
  BuffBase::BuffStart(manager, data);
  Duration = SkillData.arg1;
  SetSlot(master, Slot::Invulnerable, 1.f);
}

void BuffInvincibleState::OnBuffEnd() { SetSlot(master, Slot::Invulnerable, 0.f); }

void BuffIceSealingState::BuffStart(BuffManager& manager, const ::SkillData& data) {
  BuffBase::BuffStart(manager, data);
  Duration = SkillData.arg2;
  SetSlot(master, Slot::Iced, 1.f);
}

void BuffIceSealingState::OnBuffEnd() {
  SetSlot(master, Slot::Iced, 0.f);
  // The flag is cleared first, so that the restarted mover no longer finds the holder iced.
  RestartMover(master);
}

void BuffFrozenState::BuffStart(BuffManager& manager, const ::SkillData& data) {
  BuffBase::BuffStart(manager, data);
  Duration = SkillData.arg2;
  // OnBuffEnd gives the same 50 back. The two must stay equal and opposite, or each freeze would
  // leave the attack speed shifted.
  if (master) combat::AddAspeedP(*master, -50.f);
  SetSlot(master, Slot::Frozen, 1.f);
}

void BuffFrozenState::OnBuffEnd() {
  if (master) combat::AddAspeedP(*master, 50.f);
  SetSlot(master, Slot::Frozen, 0.f);
}

void BuffUnableAttackState::BuffStart(BuffManager& manager, const ::SkillData& data) {
  BuffBase::BuffStart(manager, data);
  Duration = SkillData.arg1;
  AddSlot(master, Slot::CannotAttack, 1.f);
}

void BuffUnableAttackState::OnBuffEnd() { AddSlot(master, Slot::CannotAttack, -1.f); }

void BuffUnableMoveState::BuffStart(BuffManager& manager, const ::SkillData& data) {
  BuffBase::BuffStart(manager, data);
  Duration = SkillData.arg1;
  AddSlot(master, Slot::CannotMove, 1.f);
}

void BuffUnableMoveState::OnBuffEnd() { AddSlot(master, Slot::CannotMove, -1.f); }

void BuffDizzinessState::BuffStart(BuffManager& manager, const ::SkillData& data) {
  BuffBase::BuffStart(manager, data);
  Duration = SkillData.arg1;
  SetSlot(master, Slot::Stunned, 1.f);
  Figure* owner = master.get();
  if (!owner) return;
  // The amount comes from the opposing team's table, not from this buff's data; at 0 no hit is
  // made. The hit names no attacker.
  const float damage = combat::TeamSlot(owner->Battle(), combat::OtherTeam(owner->m_Team), kStunDamageTeamSlot);
  // Last: the hit may kill the unit and end this buff with it.
  if (damage > 0.f) owner->Damage(combat::MakeHit(combat::HitFamily::Stun, damage, DAMAGE_TYPE::NORMAL, nullptr, *owner));
}

void BuffDizzinessState::OnBuffEnd() {
  SetSlot(master, Slot::Stunned, 0.f);
  // As with the ice, the mover restarts only after the flag is down.
  RestartMover(master);
}

void BuffVulnerabilityState::BuffStart(BuffManager& manager, const ::SkillData& data) {
  BuffBase::BuffStart(manager, data);
  Duration = SkillData.arg2;
  SetSlot(master, Slot::Vulnerable, 1.f);
}

void BuffVulnerabilityState::OnBuffEnd() { SetSlot(master, Slot::Vulnerable, 0.f); }
