/*
 * Runs a unit's attack as volleys of strikes. Each frame FrameUpdata checks the target and its
 * range, arms a volley once the cooldown is spent, and starts the next strike when the wave delay
 * has run out. StartAttack only plays the animation; the hit lands when the skeleton's event
 * reaches HandleAnimationStateEvent and Attack. IsAttacking spans that gap and keeps FrameUpdata
 * from starting another strike.
 */
#include <cstddef>

#include "engine/math/Mathf.h"
#include "engine/time/Time.h"
#include "units/Figure.h"
#include "units/FigureStates.h"
#include "units/FigureStrike.h"
#include "units/SustainSlots.h"

namespace {

BuffData& SlotOf(Figure& f, int slot) { return f.m_BuffList[static_cast<std::size_t>(slot)]; }

}  // namespace

void FigureIAttackState::FrameUpdata() {
  Figure& f = *figure;
  if (SlotOf(f, Slot::Stunned).arg1 > 0.f || SlotOf(f, Slot::Iced).arg1 > 0.f ||
      SlotOf(f, Slot::CannotAttack).arg1 > 0.f)
    return;
  const float dt = engine::Time::deltaTime();
  // The cooldown runs on while the unit walks or a strike plays, but stands still under stun, ice
  // or an attack ban.
  if (AttackTimer > 0.f) AttackTimer -= dt;
  IUnitMover* mover = f.m_MoveContrl.get();
  if ((mover && mover->IsMoving()) || IsAttacking) return;

  Figure* target = f.m_Target.get();
  if (!target || target->Dead) {
    IsMultipleAttacks = false;
    f.EnterChase(0.1f);
    return;
  }
  if (!FigureInRange(f, *target, static_cast<float>(f.PlayerAttribute.attributeCurrent.ARANGE))) {
    IsMultipleAttacks = false;
    if (mover) mover->ApproachingTarget(*target);
    return;
  }
  if (IsMultipleAttacks) {
    if (m_Wave <= 0) return;
    m_WaveDelayTime -= dt;
    if (m_WaveDelayTime < 0.f) {
      m_WaveDelayTime = m_WaveDelay;
      const bool last = m_Wave <= 1;
      m_Wave -= 1;
      if (last) {
        // Cleared before StartAttack, which reads the flag to pick the speed. With m_Wave at 3 the
        // strikes see true, true, false, and the cooldown counts from the start of the third.
        IsMultipleAttacks = false;
        AttackTimer = f.PlayerAttribute.attributeCurrent.ASPEED;
      }
      StartAttack();
    }
    return;
  }
  if (AttackTimer <= 0.f) {
    // This only arms the volley; its first strike starts on a later frame, when subtracting dt
    // takes the zero delay below 0.
    IsMultipleAttacks = true;
    m_Wave = m_WaveOfOneShot;
    m_WaveDelayTime = 0.f;
    const BuffData& extra = SlotOf(f, Slot::ExtraStrikes);
    if (extra.arg1 > 0.f && f.ChanceTest(extra.arg1)) m_Wave += engine::Mathf::TruncToInt(extra.arg2);
    const BuffData& arm = SlotOf(f, Slot::ArmLifeSteal);
    if (arm.arg1 > 0.f && f.ChanceTest(arm.arg1)) {
      m_Wave += engine::Mathf::TruncToInt(arm.arg2);
      BuffData& steal = SlotOf(f, Slot::CountedLifeSteal);
      steal.arg1 = arm.arg2;
      steal.arg2 = arm.arg3;
    }
  }
}

// With ASPEED_P at 50 the scale is 2.5 inside a volley and 1.5 for its last strike; at -100 the
// last would get 0 and is raised to 0.01.
void FigureIAttackState::StartAttack() {
  Figure& f = *figure;
  IsAttacking = true;
  if (Figure* target = f.m_Target.get(); target && f.m_MoveContrl) f.m_MoveContrl->setFaceOrientation(target->Position());
  // Every strike of a volley but the last plays at double speed.
  const float scale = engine::Mathf::Max(
      (IsMultipleAttacks ? 1.f : 0.f) + 1.f + f.PlayerAttribute.attributeAddValue.ASPEED_P / 100.f, kMinStrikeTimeScale);
  if (f.AnimationState) {
    f.AnimationState->SetTimeScale(scale);
    f.AnimationState->SetAnimation(0, "attack", false);
    f.AnimationState->AddAnimation(0, "idle", true, 0.f);
  }
}

void FigureIAttackState::StopAttack() {
  Figure& f = *figure;
  IsAttacking = false;
  // With no target, FrameUpdata drops the rest of the volley and returns to the chase.
  f.m_Target = nullptr;
  if (f.AnimationState) {
    f.AnimationState->SetTimeScale(1.f);
    f.AnimationState->SetAnimation(0, "idle", true);
  }
}

void FigureIAttackState::HandleAnimationStateEvent(const std::string& eventName) {
  if (!figure->eventData.empty() && eventName == figure->eventData) Attack();
}

void FigureIAttackState::Attack() {
  IsAttacking = false;
  if (figure->AnimationState) figure->AnimationState->SetTimeScale(1.f);
  FigureStrike::Strike(*figure);
}

HurtData FigureIAttackState::CalculateHurtData() { return FigureStrike::CalculateHurtData(*figure); }
