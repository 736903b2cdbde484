#pragma once
#include "core/Enums.h"
#include "core/ValueRecords.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"

class BuffManager;
class Figure;

// Base of every buff behaviour: owner, charge timer and interval, volleys of firings, duration
// (-1 is permanent) and stacking power. Behaviours override BuffStart, BuffEffect and OnBuffEnd.
//
// BuffEnd runs once: a second call (a shield emptied in the same frame its time ran out, a
// behaviour ending a buff the clear is ending) does nothing.
class BuffBase : public engine::Component {
 public:
  engine::Ref<BuffManager> m_belonger;
  engine::Ref<Figure> master;
  int m_BuffID = 0;
  float Time = 0.f;  // seconds of charge left; a firing begins at 0 or less
  // Raised each tick with the charge fraction.
  engine::Event<float> onChangeTime;
  float Duration = -1.f;
  float power = 0.f;
  int WaveOfOneShot = 1;
  int Wave = 1;
  float WaveDelay = 0.3f;
  float WaveDelayTime = 0.f;
  bool IsFiring = false;
  engine::Ref<Figure> BuffSource;
  ::SkillData SkillData;
  BUFF_EXECUTE_TYPE ExecuteType = BUFF_EXECUTE_TYPE::NONE;

  // Template values.
  template <class V>
  void Visit(V& v) {
    v("intervalTime", intervalTime);
    v("Duration", Duration);
    v("power", power);
    v("WaveOfOneShot", WaveOfOneShot);
    v("WaveDelay", WaveDelay);
  }

  float IntervalTime() const { return intervalTime; }
  // During a battle the charge keeps its fraction; otherwise the timer is filled.
  void IntervalTime(float value);
  // 1 - Time / interval; a zero interval counts as fully charged.
  float ChargeFraction() const;

  // One firing.
  virtual void BuffEffect();
  virtual void BuffStart(BuffManager& manager, const ::SkillData& data);
  // Ends the buff: the behaviour's end, then it leaves its container and its object goes.
  void BuffEnd();
  // Interval from the owner's spell cool-downs; the charge restarts full.
  virtual void UpdateIntervalTime();

  bool Ended() const { return ended_; }
  // A buff that goes with its unit (death, the end of the scene) ends in the log too.
  void OnDestroy() override;

  // A log line per buff start and end (--log-buffs); off by default.
  static inline bool LogBuffs = false;
  // The line of a start or an end: effect id, buff id, class and unit.
  void LogLine(const char* what) const;

 protected:
  // The behaviour's own end; runs before the base's end work.
  virtual void OnBuffEnd() {}

  float intervalTime = 1.f;

 private:
  friend class BuffManager;
  // Ends without the behaviour's end (the clear's last resort against a buff that keeps giving
  // itself again).
  void Discard();
  // The base's end work: leaves the container, object destroyed.
  void Finish();

  bool ended_ = false;
};
