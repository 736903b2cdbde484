/*
 * Changes a holder's attributes, shield or effect slots over a buff's life. The attribute buffs
 * add to the shared sums in attributeAddValue and then recompute the attribute touched; their end
 * adds the opposite amount instead of restoring an old total, so overlapping buffs can end in any
 * order. That holds only while start and end use matching amounts.
 */
#include "buffs/BuffAttributes.h"

#include <string>

#include "core/GameLog.h"
#include "engine/core/GameObject.h"
#include "engine/math/Mathf.h"
#include "units/BuffManager.h"
#include "units/CombatSupport.h"
#include "units/Figure.h"

namespace {

AttributeAddValue* Add(const engine::Ref<Figure>& owner) {
  return owner ? &owner->PlayerAttribute.attributeAddValue : nullptr;
}

void Recompute(const engine::Ref<Figure>& owner, ATTRIBUTE code) {
  if (owner) owner->AttributeUpdate(code);
}

}  // namespace

void BuffAttributeChange::BuffStart(BuffManager& manager, const ::SkillData& data) {
  BuffBase::BuffStart(manager, data);
  // Type and power must be set before Apply and ShowEffect, which read these fields and not the
  // arguments.
  buffType = engine::Mathf::TruncToInt(SkillData.arg1);
  power = SkillData.arg2;
  Duration = SkillData.arg3;
  Apply(1.f);
  ShowEffect(true);
}

// The current power goes back: a stacking rule may have changed it meanwhile.
void BuffAttributeChange::OnBuffEnd() {
  Apply(-1.f);
  ShowEffect(false);
}

void BuffAttributeChange::ShowEffect(bool on) {
  if (!buffEffect) return;
  auto it = buffEffect->find(buffType);
  if (it == buffEffect->end() || it->second.empty()) return;
  if (engine::Transform* child = transform()->Find(it->second)) {
    // Switches the child only when its own state differs, so repeated calls do no extra work.
    if (child->gameObject()->activeSelf() != on) child->gameObject()->SetActive(on);
  }
}

void BuffAttributePercentage::Apply(float sign) {
  AttributeAddValue* add = Add(master);
  if (!add) return;
  if (buffType == static_cast<int>(ATTRIBUTE::ASPEED)) {
    // Power is in percentage points: 20 adds 20 at the start, and sign -1 takes the current power
    // off at the end.
    add->ASPEED_P += sign * power;
    Recompute(master, ATTRIBUTE::ASPEED);
  } else if (buffType == static_cast<int>(ATTRIBUTE::ATK)) {
    add->ATK_P += sign * power;
    Recompute(master, ATTRIBUTE::ATK);
  }
}

void BuffAttributeValue::Apply(float sign) {
  AttributeAddValue* add = Add(master);
  if (!add) return;
  switch (static_cast<ATTRIBUTE>(buffType)) {
    case ATTRIBUTE::MSPEED: add->MSPEED += sign * power; break;
    case ATTRIBUTE::CRT_D: add->CRT_D += sign * power; break;
    case ATTRIBUTE::ATK: add->ATK += sign * power; break;
    default: break;
  }
  // Stands outside the switch, so a type without a case is still recomputed although no sum
  // changed.
  Recompute(master, static_cast<ATTRIBUTE>(buffType));
}

void BuffSludge::BuffStart(BuffManager& manager, const ::SkillData& data) {
  BuffBase::BuffStart(manager, data);
  Duration = SkillData.arg2;
  if (AttributeAddValue* add = Add(master)) {
    // A fixed amount that no argument scales; OnBuffEnd adds the same 2 back, so the two numbers
    // must stay equal.
    add->MSPEED -= 2.f;
    Recompute(master, ATTRIBUTE::MSPEED);
  }
}

void BuffSludge::OnBuffEnd() {
  if (AttributeAddValue* add = Add(master)) {
    add->MSPEED += 2.f;
    Recompute(master, ATTRIBUTE::MSPEED);
  }
}

void BuffSilt::BuffStart(BuffManager& manager, const ::SkillData& data) {
  BuffBase::BuffStart(manager, data);
  Duration = SkillData.arg3;
  Apply(-1.f);
}

void BuffSilt::OnBuffEnd() { Apply(1.f); }

// Called with -1 at the start and 1 at the end, so the buff lowers ASPEED_P and MCOOL_P by 30 and
// MSPEED by 2, then returns them. Sharing the numbers keeps both halves equal.
void BuffSilt::Apply(float sign) {
  AttributeAddValue* add = Add(master);
  if (!add) return;
  add->ASPEED_P += sign * 30.f;
  Recompute(master, ATTRIBUTE::ASPEED);
  add->MCOOL_P += sign * 30.f;
  Recompute(master, ATTRIBUTE::MCOOL_P);
  add->MSPEED += sign * 2.f;
  Recompute(master, ATTRIBUTE::MSPEED);
}

void BuffReduceInjury::BuffStart(BuffManager& manager, const ::SkillData& data) {
  BuffBase::BuffStart(manager, data);
  power = SkillData.arg1;
  Duration = SkillData.arg2;
  // The returned index identifies this buff's own entry, so the end removes that one and not
  // another source's. It stays -1 when there is no holder.
  if (master) Index = master->NoLimitAttributeListAdd(ATTRIBUTE::P_REDUCE_INJURY, SkillData.arg1);
}

void BuffReduceInjury::OnBuffEnd() {
  if (master && Index >= 0) master->NoLimitAttributeListRemove(ATTRIBUTE::P_REDUCE_INJURY, Index);
}

void BuffTemporaryShield::BuffStart(BuffManager& manager, const ::SkillData& data) {
  BuffBase::BuffStart(manager, data);
  Duration = SkillData.arg1;
  power = SkillData.arg2;
  if (AttributeAddValue* add = Add(master)) {
    add->MSHIELD += SkillData.arg2;
    Recompute(master, ATTRIBUTE::MSHIELD);
    // The maximum is raised and recomputed first, then the current shield is filled by the same
    // amount.
    master->CurrentShield(master->CurrentShield() + power);
  }
}

void BuffTemporaryShield::OnBuffEnd() {
  if (AttributeAddValue* add = Add(master)) {
    // The maximum loses the full arg2, the current shield only the power still left: a shield of
    // 100 worn down to 40 takes 100 from the one and 40 from the other.
    add->MSHIELD -= SkillData.arg2;
    Recompute(master, ATTRIBUTE::MSHIELD);
    // Two shields ending at once could take more than is left.
    master->CurrentShield(engine::Mathf::Max(master->CurrentShield() - power, 0.f));
  }
}

void BuffSkillCharging::BuffStart(BuffManager& manager, const ::SkillData& data) {
  BuffBase::BuffStart(manager, data);
  Duration = SkillData.arg1;
}

// The whole effect happens here; the start only sets the duration.
void BuffSkillCharging::OnBuffEnd() {
  if (!master) return;
  const int slot = engine::Mathf::TruncToInt(SkillData.arg2);
  // Keeps the index inside m_BuffList; a slot outside it is logged and the charge is dropped.
  if (slot < 0 || slot >= Figure::kBuffListSize) {
    GameLog("BuffSkillCharging: 槽位超出范围 " + std::to_string(slot));
    return;
  }
  // Added, not set, so several charges on one slot sum up.
  master->m_BuffList[static_cast<std::size_t>(slot)].arg5 += SkillData.arg3;
}

void BuffFrostShield::BuffEffect() {
  // The arguments go in as a3, a2, a4, not in their own order.
  if (master && master->m_BuffManager)
    master->m_BuffManager->AddBuff(combat::kShieldEffect, SkillData.arg3, SkillData.arg2, SkillData.arg4);
  // Shown at the buff's own position even when no shield could be added.
  combat::EffectAt(master ? master->Battle() : nullptr, buffEffect, transform()->position());
}
