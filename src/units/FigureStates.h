#pragma once
#include "core/PriorityQueue.h"
#include "tilemap/NodePathFinder.h"
#include "units/FigureParts.h"
#include "units/FigureStateMachine.h"
#include "units/HurtData.h"

// The three behaviour states of a battle unit. They act only from the unit's steps, which run
// while a battle runs.

// Waiting; every unit's state until the fight starts. It never leaves by itself.
class FigureIdleState : public FigureState {
 public:
  using FigureState::FigureState;
  void EnterState() override;
};

// Choosing a target, and a tile near it when none is in range.
class FigureIChaseState : public FigureState, public IChaseState {
 public:
  using FigureState::FigureState;
  float ChaseTimer = 0.f;

  void EnterState() override;
  void FrameUpdata() override;
  void SetChaseTimer(float seconds) override { ChaseTimer = seconds; }

 private:
  // Whether a step forward is made when nothing could be targeted.
  void RandomStep();

  // The unit's paths of the current search.
  tilemap::PathLengths m_PathLengths;
  // The free tiles around the candidate being weighed; kept to spare a list per candidate.
  std::vector<tilemap::TileEntity*> m_Free;
  // The enemies and their order by distance; kept to spare lists every decision.
  std::vector<Figure*> m_EnemyList;
  PriorityQueue<Figure*> m_Enemies{PriorityQueueMode::less};
};

// Keeping the target in range and striking in volleys timed by the attack speed and the attack
// animation's hit event.
class FigureIAttackState : public FigureState, public IAttackState {
 public:
  using FigureState::FigureState;
  float AttackTimer = 0.f;
  bool IsAttacking = false;
  bool IsMultipleAttacks = false;
  int m_WaveOfOneShot = 1;
  int m_Wave = 1;
  float m_WaveDelay = 0.f;
  float m_WaveDelayTime = 0.f;
  // A strike's animation never stops: at scale 0 or below its hit event would never come.
  static constexpr float kMinStrikeTimeScale = 0.01f;

  void FrameUpdata() override;

  void StartAttack();
  // Ends a volley.
  void EndAttack() { IsMultipleAttacks = false; }
  void StopAttack() override;
  void HandleAnimationStateEvent(const std::string& eventName) override;
  // The hit of the current strike.
  void Attack();
  HurtData CalculateHurtData();
};

// Any of a unit's tiles within range of any of the other's, by map distance.
bool FigureInRange(const Figure& figure, const Figure& other, float range);
// The same on the map of the unit's mover, for a caller that holds it (none: never in range).
bool FigureInRange(const tilemap::MapEntity* map, const Figure& figure, const Figure& other, float range);

// Makes the three states of a unit, as a battle does.
FigureStates MakeFigureStates(Figure& figure, FigureStateMachine& machine);
