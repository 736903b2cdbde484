/*
 * Switches a unit between behaviour states and builds its set of them. The machine holds bare
 * pointers while FigureStates owns the objects, so a state must outlive its time as the current
 * one.
 */
#include "units/FigureStateMachine.h"

#include "units/BattleContext.h"

void FigureStateMachine::Initialize(FigureState* start) {
  CurrentFigureState = start;
  if (CurrentFigureState) CurrentFigureState->EnterState();
}

void FigureStateMachine::ChangeState(FigureState* next) {
  if (CurrentFigureState) CurrentFigureState->ExitState();
  // Switched before EnterState, so code run on entry already finds the new state as current.
  CurrentFigureState = next;
  if (CurrentFigureState) CurrentFigureState->EnterState();
}

FigureStates FigureStates::Make(Figure& figure, FigureStateMachine& machine, BattleContext* battle) {
  FigureStates states;
  if (battle) states = battle->MakeStates(figure, machine);
  if (!states.Idle) states.Idle = std::make_unique<FigureState>(figure, machine);
  if (!states.Chase) states.Chase = std::make_unique<FigureState>(figure, machine);
  if (!states.Attack) states.Attack = std::make_unique<FigureState>(figure, machine);
  return states;
}
