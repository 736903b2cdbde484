/*
 * Runs the shared life of a buff: start, charge interval and end. BuffStart binds the owner and
 * sets up the timer or death subscription that its ExecuteType calls for. BuffEnd and Discard both
 * lead to Finish, and the ended_ flag lets only the first of them through.
 */
#include "units/BuffBase.h"

#include <string>

#include "core/GameLog.h"
#include "engine/core/World.h"
#include "engine/data/Template.h"
#include "engine/math/Mathf.h"
#include "units/BuffManager.h"
#include "units/Figure.h"
#include "units/BattleContext.h"

using engine::Mathf;

namespace {

// False for a missing unit or a unit without a battle.
bool InBattle(const Figure* master) {
  const BattleContext* battle = master ? master->Battle() : nullptr;
  return battle && battle->GameType() == GAME_TYPE::BATTLE;
}

}  // namespace

void BuffBase::IntervalTime(float value) {
  // With no interval before there is no fraction to keep: the charge starts full.
  if (InBattle(master.get()) && intervalTime > 0.f) Time = Time / intervalTime * value;
  else Time = value;
  intervalTime = value;
}

float BuffBase::ChargeFraction() const { return intervalTime > 0.f ? 1.f - Time / intervalTime : 1.f; }

void BuffBase::BuffEffect() {
  if (ExecuteType == BUFF_EXECUTE_TYPE::MAGIC && master && master->Battle())
    master->Battle()->friendlyReleaseSpell(*master);
}

void BuffBase::BuffStart(BuffManager& manager, const ::SkillData& data) {
  m_belonger = &manager;
  master = manager.m_belonger;
  SkillData = data;
  LogLine("start");
  switch (ExecuteType) {
    case BUFF_EXECUTE_TYPE::MAGIC:
      UpdateIntervalTime();
      break;
    case BUFF_EXECUTE_TYPE::SKILL:
      IntervalTime(SkillData.arg1);
      // In battle the setter has just kept the old fraction; this overwrites it so that a whole
      // interval is waited.
      Time = intervalTime;
      break;
    case BUFF_EXECUTE_TYPE::DIE:
      if (master)
        master->OnDieAciton.Subscribe(this, [this] {
          if (!Ended()) BuffEffect();
        });
      break;
    default:
      break;
  }
}

void BuffBase::BuffEnd() {
  if (ended_) return;
  // Set before OnBuffEnd, so a behaviour that ends the buff again from there returns at once.
  ended_ = true;
  OnBuffEnd();
  Finish();
}

void BuffBase::Discard() {
  if (ended_) return;
  ended_ = true;
  Finish();
}

void BuffBase::LogLine(const char* what) const {
  if (!LogBuffs) return;
  const engine::ComponentRegistry::Entry* entry = engine::ComponentRegistry::Find(typeid(*this));
  const std::string unit =
      master ? master->FigureConfig.Name + (master->m_Team == TEAM::FRIEND ? "(友)" : "(敌)") : std::string("-");
  GameLog(std::string("[buff] ") + what + " effect=" + std::to_string(SkillData.ID) + " buff=" + std::to_string(m_BuffID) +
          " class=" + (entry ? entry->name : "?") + " unit=" + unit);
}

// After Finish the flag is already set, so the end is logged once.
void BuffBase::OnDestroy() {
  if (ended_) return;
  LogLine("end");
  if (m_belonger) m_belonger->Forget();
}

void BuffBase::Finish() {
  LogLine("end");
  // The callback captures this, so it must go before the object does.
  if (ExecuteType == BUFF_EXECUTE_TYPE::DIE && master) master->OnDieAciton.UnsubscribeOwner(this);
  if (m_belonger) m_belonger->Remove(this);
  engine::Destroy(gameObject());
}

void BuffBase::UpdateIntervalTime() {
  float mcoolP = 0.f, mcool = 0.f;
  if (master) {
    mcoolP = master->PlayerAttribute.attributeCurrent.MCOOL_P;
    mcool = master->PlayerAttribute.attributeCurrent.MCOOL;
  }
  // For example, arg1 8, factor 2 and MCOOL 1 give 3 seconds. The floor of 0.1 keeps large
  // reductions from reaching zero or below.
  IntervalTime(Mathf::Max(SkillData.arg1 / FigureAttributes::PercentFactor(mcoolP) - mcool, 0.1f));
  Time = intervalTime;
}
