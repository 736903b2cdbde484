#include <cstddef>
#include <vector>

#include "core/GameLog.h"
#include "core/PriorityQueue.h"
#include "engine/math/Random.h"
#include "engine/time/Time.h"
#include "tilemap/MapEntity.h"
#include "tilemap/NodePathFinder.h"
#include "units/Figure.h"
#include "units/BattleContext.h"
#include "units/FigureStates.h"
#include "units/SustainSlots.h"

using engine::Vector3;
using tilemap::TileEntity;

namespace {

bool Active(const Figure& f, int slot) { return f.m_BuffList[static_cast<std::size_t>(slot)].arg1 > 0.f; }

}  // namespace

void FigureIChaseState::FrameUpdata() {
  Figure& f = *figure;
  IUnitMover* mover = f.m_MoveContrl.get();
  if (Active(f, Slot::Stunned) || Active(f, Slot::Iced) || (mover && mover->IsMoving())) return;
  if (ChaseTimer > 0.f) {
    ChaseTimer -= engine::Time::deltaTime();
    return;
  }

  f.m_Target = nullptr;
  const float range = static_cast<float>(f.PlayerAttribute.attributeCurrent.ARANGE);
  PriorityQueue<Figure*>& enemies = m_Enemies;
  enemies.Clear();
  f.GetEnemyList(m_EnemyList);
  const Vector3 here = f.Position();
  for (Figure* e : m_EnemyList)
    if (e && !e->Dead) enemies.Push(e, Vector3::Distance(here, e->Position()));
  tilemap::MapEntity* map = mover ? mover->GetMap() : nullptr;
  const std::vector<TileEntity*>& own = f.CurrentTiles;
  TileEntity* start = own.empty() ? nullptr : own.front();
  bool flooded = false;

  while (enemies.Count() > 0) {
    Figure* candidate = enemies.Out();
    if (FigureInRange(map, f, *candidate, range)) {
      f.m_Target = candidate;
      break;
    }
    // Rooted units keep to the nearest enemy and look again next frame.
    if (f.FigureConfig.Immovable || Active(f, Slot::CannotMove) || Active(f, Slot::Stunned) ||
        Active(f, Slot::Iced))
      return;
    if (!map) continue;
    // A tile shared by two footprint tiles' areas comes again later; only its first place can win.
    std::vector<TileEntity*>& free = m_Free;
    free.clear();
    // A unit with no way out reaches no tile: then only whether there are free tiles matters.
    const bool boxedIn = flooded && !m_PathLengths.EnteredAny();
    bool anyFree = false;
    for (const TileEntity* t : candidate->CurrentTiles) {
      if (!t) continue;
      if (!boxedIn) {
        map->AreaTilesEmpty(t->Position(), range, free);
      } else if (map->AnyAreaTileEmpty(t->Position(), range)) {
        anyFree = true;
        break;
      }
    }
    if (!anyFree && free.empty()) {
      GameLog("目标周围没有空闲地块");
      continue;
    }
    // One flood gives the length of the path to every tile; the shortest path wins, and of
    // equal ones the tile gathered first, as a queue of the tiles by length would give.
    if (!flooded) {
      m_PathLengths.Flood(*map, start);
      flooded = true;
    }
    TileEntity* nearest = nullptr;
    int nearestSteps = 0;
    if (m_PathLengths.EnteredAny())
      for (TileEntity* t : free) {
        const int steps = m_PathLengths.Steps(t);
        if (steps > 0 && (!nearest || steps < nearestSteps)) {
          nearest = t;
          nearestSteps = steps;
        }
      }
    if (!nearest) {
      GameLog("目标周围没有可以到达的路径");
      continue;
    }
    f.m_Target = candidate;
    mover->SetTargetMoveTile(nearest);
    break;
  }

  if (f.m_Target) {
    f.StateMachine.ChangeState(f.AttackState.get());
    return;
  }
  ChaseTimer = 0.5f;
  RandomStep();
}

void FigureIChaseState::RandomStep() {
  Figure& f = *figure;
  IUnitMover* mover = f.m_MoveContrl.get();
  if (!mover || !f.Battle() || f.Battle()->GameType() != GAME_TYPE::BATTLE) return;
  if (f.FigureConfig.Immovable || Active(f, Slot::CannotMove) || Active(f, Slot::Stunned) || Active(f, Slot::Iced))
    return;
  const float dx = f.m_Team == TEAM::FRIEND ? 1.5f : -1.5f;
  const Vector3 p = f.Position();
  std::vector<Vector3> kept;
  for (Vector3 c : {Vector3{p.x + dx, p.y, p.z + 1.f}, Vector3{p.x + dx, p.y, p.z - 1.f}})
    if (mover->CheckTileWalkable(c)) kept.push_back(c);
  if (kept.empty()) return;
  const Vector3 pick = kept[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(kept.size())))];
  if (f.FigureConfig.Shape == SHAPE::BIG) {
    mover->BigFigureMove(pick);
  } else if (tilemap::MapEntity* map = mover->GetMap()) {
    mover->MoveToTile(map->Tile(pick));
  }
}
