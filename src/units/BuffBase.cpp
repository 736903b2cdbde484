#include "units/BuffBase.h"

#include <string>

#include "core/GameLog.h"
#include "engine/core/World.h"
#include "engine/data/Template.h"
#include "engine/math/Mathf.h"
#include "units/BuffManager.h"
#include "units/Figure.h"
#include "units/BattleContext.h"
#include "units/SustainSlots.h"

using engine::Mathf;

namespace {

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

void BuffBase::OnDestroy() {
  if (ended_) return;
  LogLine("end");
  if (m_belonger) m_belonger->Forget();
}

void BuffBase::Finish() {
  LogLine("end");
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
  IntervalTime(Mathf::Max(SkillData.arg1 / FigureAttributes::PercentFactor(mcoolP) - mcool, 0.1f));
  Time = intervalTime;
}

namespace {

// Whether the owner holds the charge (stunned or hit-marked).
bool ChargeHeld(const BuffBase& buff) {
  const Figure* owner = buff.master.get();
  return owner && (owner->m_BuffList[Slot::Stunned].arg1 > 0.f || owner->m_BuffList[Slot::HitMarker].arg1 > 0.f);
}

// Starts a firing that is due and runs the volley's next wave when its delay is up; false when the
// firing ended the buff. Out of line, as the charge display below: most ticks only charge.
[[gnu::noinline]] bool RunFiring(BuffBase& buff, float frameTime) {
  if (buff.Time <= 0.f && !buff.IsFiring) {
    buff.IsFiring = true;
    buff.Wave = buff.WaveOfOneShot;
    buff.WaveDelayTime = 0.f;
    if (Figure* owner = buff.master.get(); owner && buff.ExecuteType == BUFF_EXECUTE_TYPE::MAGIC) {
      const BuffData& extra = owner->m_BuffList[Slot::ExtraMagicWaves];
      if (extra.arg1 > 0.f && owner->ChanceTest(extra.arg1)) buff.Wave += Mathf::TruncToInt(extra.arg2);
    }
  }
  if (buff.IsFiring && buff.Wave > 0) {
    buff.WaveDelayTime -= frameTime;
    if (buff.WaveDelayTime < 0.f) {
      const bool last = buff.Wave <= 1;
      buff.Wave -= 1;
      buff.WaveDelayTime = buff.WaveDelay;
      if (last) {
        buff.IsFiring = false;
        buff.Time = buff.IntervalTime();
      }
      buff.BuffEffect();
      if (buff.Ended()) return false;
    }
  }
  return true;
}

[[gnu::noinline]] void ShowCharge(const BuffBase& buff) { buff.onChangeTime.Invoke(buff.ChargeFraction()); }

}  // namespace

void BuffBase::OnTick(float frameTime) {
  if (ExecuteType != BUFF_EXECUTE_TYPE::BUFF_TIME) {
    if (Time > 0.f) {
      // A stunned or hit-marked owner holds the charge, and the duration with it.
      if ((ExecuteType == BUFF_EXECUTE_TYPE::MAGIC || ExecuteType == BUFF_EXECUTE_TYPE::SKILL) && ChargeHeld(*this)) return;
      Time -= frameTime;
    }
    if ((Time <= 0.f && !IsFiring) || (IsFiring && Wave > 0)) {
      if (!RunFiring(*this, frameTime)) return;  // the firing ended its own buff
    }
    if (!onChangeTime.empty()) ShowCharge(*this);
  }
  if (Duration == -1.f) return;
  Duration -= frameTime;
  if (Duration <= 0.f) BuffEnd();
}
