/*
 * Ticks damage or healing on the buff's holder. Each BuffStart sets the length and a first wait of
 * zero, and some also fix the power. The damaging buffs then send every tick through Hit, which
 * shows the effect and strikes the holder with no attacker. The treatment heals directly, and the
 * twine also slows its holder from start to end.
 */
#include "buffs/BuffOverTime.h"

#include "engine/math/Mathf.h"
#include "units/CombatSupport.h"
#include "units/Figure.h"

namespace {

constexpr int kPoisonBonusTeamSlot = 13;

}  // namespace

void BuffOverTime::Hit(float amount, DAMAGE_TYPE type) {
  // Shown before the hit, while the holder and this buff are still there.
  ShowTick();
  // A Ref: the hit may kill the holder and end this buff.
  const engine::Ref<Figure> owner = master;
  if (owner) owner->Damage(combat::MakeHit(combat::HitFamily::OverTime, amount, type, nullptr, *owner));
}

void BuffOverTime::ShowTick() {
  if (master) combat::EffectAt(master->Battle(), tickEffect, master->Position() + engine::Vector3{0.f, 0.8f, 0.f});
}

void BuffContinuedTreatment::BuffStart(BuffManager& manager, const ::SkillData& data) {
  BuffBase::BuffStart(manager, data);
  Time = 0.f;
  Duration = SkillData.arg2;
}

void BuffContinuedTreatment::BuffEffect() {
  if (!master) return;
  ShowTick();
  master->Healing(master->PlayerAttribute.attributeCurrent.MHP * SkillData.arg1 / 100.f);
}

void BuffMethysisState::BuffStart(BuffManager& manager, const ::SkillData& data) {
  BuffBase::BuffStart(manager, data);
  Time = 0.f;
  // The mist and the on-hit entry give (0, 5): their length sits in a2.
  Duration = SkillData.arg3 > 0.f ? SkillData.arg3 : SkillData.arg2;
  if (!master) return;
  // The bonus belongs to the side opposing the holder, so it strengthens the poison that side's
  // enemies suffer.
  const float bonus = combat::TeamSlot(master->Battle(), combat::OtherTeam(master->m_Team), kPoisonBonusTeamSlot);
  // Raised once at the start, not at each tick: a power of 10 with a slot of 20 becomes 12.
  if (bonus > 0.f) power = power * (1.f + bonus / 100.f);
}

void BuffMethysisState::BuffEffect() { Hit(power, DAMAGE_TYPE::POISONING); }

void BuffCombustionState::BuffStart(BuffManager& manager, const ::SkillData& data) {
  BuffBase::BuffStart(manager, data);
  Time = 0.f;
  Duration = SkillData.arg2;
  power = 2.f;
}

void BuffCombustionState::BuffEffect() {
  if (!master) return;
  const float v = engine::Mathf::Round(master->PlayerAttribute.attributeCurrent.MHP * power / 100.f);
  // Keeps a tick between 1 and 100. At 2 percent, an MHP of 1000 burns for 20, one of 20 rounds to
  // 0 and is lifted to 1, and one of 9000 is held at 100.
  Hit(engine::Mathf::Clamp(v, 1.f, 100.f), DAMAGE_TYPE::FIRE);
}

void BuffBlendState::BuffStart(BuffManager& manager, const ::SkillData& data) {
  BuffBase::BuffStart(manager, data);
  Duration = SkillData.arg3;
  Time = 0.f;
  power = SkillData.arg2;
}

void BuffBlendState::BuffEffect() { Hit(power, DAMAGE_TYPE::BLOOD); }

void BuffImprisonment::BuffStart(BuffManager& manager, const ::SkillData& data) {
  BuffBase::BuffStart(manager, data);
  Time = 0.f;
  Duration = SkillData.arg2;
}

void BuffImprisonment::BuffEffect() {
  if (SkillData.arg1 > 0.f) Hit(SkillData.arg1, DAMAGE_TYPE::NORMAL);
  else BuffEnd();
}

void BuffTwine::BuffStart(BuffManager& manager, const ::SkillData& data) {
  BuffBase::BuffStart(manager, data);
  Time = 0.f;
  Duration = SkillData.arg2;
  // Takes 50 off both percentages, and OnBuffEnd adds the same 50 back. The amount is a constant,
  // so the two calls cancel out; a changeable amount would have to be remembered until the end.
  Apply(-1.f);
}

void BuffTwine::BuffEffect() { Hit(SkillData.arg1, DAMAGE_TYPE::POISONING); }

void BuffTwine::OnBuffEnd() { Apply(1.f); }

void BuffTwine::Apply(float sign) {
  if (!master) return;
  AttributeAddValue& add = master->PlayerAttribute.attributeAddValue;
  add.ASPEED_P += sign * 50.f;
  // Each added value needs its own update before the holder's current attributes follow it.
  master->AttributeUpdate(ATTRIBUTE::ASPEED);
  add.MCOOL_P += sign * 50.f;
  master->AttributeUpdate(ATTRIBUTE::MCOOL_P);
}
