/*
 * Builds a battle unit's three states, gives idle and chase their entry animation, and answers the
 * range test that chase and attack share.
 */
#include "units/FigureStates.h"

#include <memory>

#include "tilemap/MapEntity.h"
#include "units/Figure.h"

namespace {

// Track 0 turns to a looping "idle" unless it already plays it.
void PlayIdle(Figure& f) {
  // Setting the animation again would restart a running idle loop.
  if (f.AnimationState && f.AnimationState->CurrentAnimation(0) != "idle") f.AnimationState->SetAnimation(0, "idle", true);
}

}  // namespace

void FigureIdleState::EnterState() { PlayIdle(*figure); }

// ChaseTimer is left alone here, so a wait set before the change still delays the first search.
void FigureIChaseState::EnterState() { PlayIdle(*figure); }

bool FigureInRange(const Figure& figure, const Figure& other, float range) {
  const IUnitMover* mover = figure.m_MoveContrl.get();
  return FigureInRange(mover ? mover->GetMap() : nullptr, figure, other, range);
}

// The limit is inclusive: at range 2 a tile pair 2 apart counts. Null tiles are skipped, and a
// unit without tiles is never in range.
bool FigureInRange(const tilemap::MapEntity* map, const Figure& figure, const Figure& other, float range) {
  if (!map) return false;
  for (const tilemap::TileEntity* a : figure.CurrentTiles) {
    if (!a) continue;
    for (const tilemap::TileEntity* b : other.CurrentTiles)
      if (b && map->Distance(a, b) <= range) return true;
  }
  return false;
}

FigureStates MakeFigureStates(Figure& figure, FigureStateMachine& machine) {
  FigureStates states;
  states.Idle = std::make_unique<FigureIdleState>(figure, machine);
  states.Chase = std::make_unique<FigureIChaseState>(figure, machine);
  states.Attack = std::make_unique<FigureIAttackState>(figure, machine);
  return states;
}
