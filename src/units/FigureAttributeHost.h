#pragma once
#include <vector>

#include "core/Enums.h"

// What the attribute formulas need from the unit that owns them. The unit implements it; tests and
// benchmarks use small fakes.
class FigureAttributeHost {
 public:
  virtual ~FigureAttributeHost() = default;

  // The battle phase, BattleManager::GameType.
  virtual GAME_TYPE GameType() const = 0;
  // The CurrentHealth and CurrentShield properties, with their own capping and reactions.
  virtual void SetCurrentHealth(float value) = 0;
  virtual void SetCurrentShield(float value) = 0;
  // Every MAGIC buff of the unit recomputes its interval (BuffBase::UpdateIntervalTime).
  virtual void UpdateMagicIntervalTime() = 0;
  // The mover's Speed; a unit without a mover ignores it.
  virtual void SetMoverSpeed(float speed) = 0;
  // Zeroes the sustained-effect table, drops the battle-event subscriptions and ends every buff.
  virtual void ClearSkill() = 0;
  // The unit's run-time bond tags, and the tags of its configuration.
  virtual std::vector<TRAMMELS>& Trammels() = 0;
  virtual const std::vector<TRAMMELS>& ConfigTrammels() const = 0;
  // The ShowGainEffect flag, and the warcry effect NORMAL played at the unit.
  virtual bool ShowGainEffect() const = 0;
  virtual void SetShowGainEffect(bool on) = 0;
  virtual void PlayWarcryEffect() = 0;
};
