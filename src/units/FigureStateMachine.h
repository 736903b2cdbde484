#pragma once
#include <memory>

class BattleContext;
class Figure;
class FigureStateMachine;

// One behaviour state of a unit. The base does nothing in any of its steps.
class FigureState {
 public:
  FigureState(Figure& figure, FigureStateMachine& machine) : figure(&figure), figureStateMachine(&machine) {}
  virtual ~FigureState() = default;

  virtual void EnterState() {}
  virtual void ExitState() {}
  virtual void FrameUpdata() {}
  virtual void PhysicsUpdate() {}

  Figure* figure;
  FigureStateMachine* figureStateMachine;
};

class FigureStateMachine {
 public:
  FigureState* CurrentFigureState = nullptr;

  // Stores the state and enters it.
  void Initialize(FigureState* start);
  // Leaves the current state and enters the new one, also when it is the same state.
  void ChangeState(FigureState* next);
};

// A unit's three states.
struct FigureStates {
  std::unique_ptr<FigureState> Idle, Chase, Attack;

  // The states the battle makes for the unit; a state it leaves out, or every state when there is
  // no battle, is a plain FigureState.
  static FigureStates Make(Figure& figure, FigureStateMachine& machine, BattleContext* battle);
};
