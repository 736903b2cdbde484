#include "units/FigureStateMachine.h"

void FigureStateMachine::Initialize(FigureState* start) {
  CurrentFigureState = start;
  if (CurrentFigureState) CurrentFigureState->EnterState();
}

void FigureStateMachine::ChangeState(FigureState* next) {
  if (CurrentFigureState) CurrentFigureState->ExitState();
  CurrentFigureState = next;
  if (CurrentFigureState) CurrentFigureState->EnterState();
}

FigureStates FigureStates::Make(Figure& figure, FigureStateMachine& machine) {
  FigureStates states;
  if (Maker) states = Maker(figure, machine);
  if (!states.Idle) states.Idle = std::make_unique<FigureState>(figure, machine);
  if (!states.Chase) states.Chase = std::make_unique<FigureState>(figure, machine);
  if (!states.Attack) states.Attack = std::make_unique<FigureState>(figure, machine);
  return states;
}
