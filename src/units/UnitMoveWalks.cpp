// The mover's walks and hops, each a routine that advances once a frame.
#include <cmath>

#include "core/GameLog.h"
#include "core/GameModel.h"
#include "engine/core/GameObject.h"
#include "engine/time/Time.h"
#include "tilemap/MapEntity.h"
#include "units/Figure.h"
#include "units/UnitMoveContrl.h"

using engine::Vector3;
using tilemap::TileEntity;

namespace {

// Null both for a unit without tiles and for one whose first slot is empty.
TileEntity* FirstTile(const Figure& f) {
  const auto& tiles = f.CurrentTiles;
  return tiles.empty() ? nullptr : tiles.front();
}

}  // namespace

void UnitMoveContrl::PathHide() {
  if (Path) Path->gameObject()->SetActive(false);
}

void UnitMoveContrl::EndMove() {
  isMoving_ = false;
  PathHide();
}

void UnitMoveContrl::Complete() {
  EndMove();
  if (Figure* f = m_figure.get(); f && f->AnimationState) {
    // BeginWalk may have left another time scale, which would carry over into the idle animation.
    f->AnimationState->SetTimeScale(1.f);
    f->AnimationState->SetAnimation(0, "idle", true);
  }
}

void UnitMoveContrl::StopMove() {
  // The routine goes first, so it cannot move the unit after Complete has set it idle. The
  // occupied tiles are left as they are: stopped in mid-hop, the unit still holds the waypoint it
  // was heading for.
  StopRoutine(routine_);
  routine_ = {};
  Complete();
}

void UnitMoveContrl::BeginWalk() {
  if (showPath && Path && Map) {
    Path->Show(path, *Map);
    Path->gameObject()->SetActive(true);
  }
  isMoving_ = true;
  Figure* f = m_figure.get();
  if (!f || !f->AnimationState) return;
  const float base = f->PlayerAttribute.attributeBase.ASPEED;
  const float current = f->PlayerAttribute.attributeCurrent.ASPEED;
  // The run plays faster as the unit's attack speed grows over its base.
  const float scale = base != 0.f ? (current - base) / base + 1.f : 1.f;
  f->AnimationState->SetAnimation(0, "run", true);
  f->AnimationState->SetTimeScale(scale);
}

void UnitMoveContrl::StartMovement(engine::Routine routine) {
  // One movement at a time: two routines would both write the position and the occupied tiles.
  StopRoutine(routine_);
  routine_ = StartRoutine(std::move(routine));
}

void UnitMoveContrl::MoveToTile(TileEntity* tile) {
  Figure* f = m_figure.get();
  if (!Map || !f) return;
  path = Map->PathTileToTilePoints(FirstTile(*f), tile);
  // A single point leaves nowhere to walk to and is logged as an occupied goal. Neither this case
  // nor an empty path starts a movement or a retry; MoveToFigureTile retries for both.
  if (path.size() == 1) {
    GameLog("目标位置被占用，无法到达，重新寻路");
    return;
  }
  if (path.empty()) return;
  BeginWalk();
  StartMovement(Walk(nullptr, false));
}

void UnitMoveContrl::MoveToFigureTile(TileEntity* tile, Figure& target) {
  Figure* f = m_figure.get();
  if (!Map || !f) return;
  if (!tile) {
    // The chase never chose a tile: as good as no path.
    GameLog(name() + "：没有目标地块");
    path.clear();
    RestartChase(0.5f);
    return;
  }
  path = Map->PathTileToTilePoints(FirstTile(*f), tile);
  if (path.size() <= 1) {
    // The chase tries again after half a second instead of searching for a path at once.
    RestartChase(0.5f);
    return;
  }
  BeginWalk();
  StartMovement(Walk(engine::Ref<Figure>(&target), true));
}

void UnitMoveContrl::BigFigureMove(Vector3 point) {
  // Set here because a big hop skips BeginWalk, and with it the run animation and the drawn path.
  isMoving_ = true;
  StartMovement(BigHop(point));
}

void UnitMoveContrl::ApproachingTarget(Figure& target) {
  Figure* f = m_figure.get();
  if (!f) return;
  if (f->FigureConfig.Shape == SHAPE::BIG) {
    const Vector3 own = transform()->position();
    const Vector3 aim = target.Position();
    const float dx = aim.x - own.x;
    const float dz = aim.z - own.z;
    const float sx = dx >= 0.f ? 1.f : -1.f;
    const float sz = dz >= 0.f ? 1.f : -1.f;
    // From 3 units apart in x the step is diagonal, below that straight along z. For dx = 4 and dz
    // = -1 it is +1.5 in x and -1 in z; for dx = 2 and dz = -1 it is only -2 in z.
    const Vector3 step = std::fabs(dx) >= 3.f ? Vector3{own.x + 1.5f * sx, own.y, own.z + sz}
                                              : Vector3{own.x, own.y, own.z + 2.f * sz};
    if (CheckTileWalkable(step)) BigFigureMove(step);
    else RestartChase(0.5f);
    return;
  }
  // Noted before the walk starts: Walk compares it with the target's first tile at each waypoint
  // to tell whether the target has moved.
  targetTilePre = FirstTile(target);
  MoveToFigureTile(TargetMoveTile, target);
}

engine::Routine UnitMoveContrl::Hop(Vector3 waypoint) {
  // Taken before the first frame of movement, so other units already find the goal occupied while
  // this one is on its way.
  setOccupation(waypoint);
  // Fixed for the whole hop, so a hop of any length takes about 1/Speed seconds.
  const Vector3 velocity = (waypoint - transform()->position()) * Speed;
  // Below a velocity of 0.1 the loop is skipped and the unit is set on the waypoint; at Speed 5
  // that is a distance under 0.02.
  if (velocity.sqrMagnitude() >= 0.01f) {
    while (true) {
      co_await engine::NextFrame();
      if (GameModel::isPause) continue;
      const Vector3 position = transform()->position() + velocity * engine::Time::deltaTime();
      transform()->SetPosition(position);
      // The product turns negative once the unit has passed the waypoint. Over a distance of 2 at
      // Speed 5 with frames of 0.03 s, each step is 0.3, so the seventh reaches 2.1 and ends the
      // loop. The line after it takes back the extra 0.1.
      if (Vector3::Dot(velocity, waypoint - position) < 0.f) break;
    }
  }
  transform()->SetPosition(waypoint);
}

engine::Routine UnitMoveContrl::Walk(engine::Ref<Figure> target, bool followTarget) {
  transform()->SetPosition(Projected(transform()->position()));
  // setOccupation does not release earlier tiles, so the old ones have to be freed before Hop
  // takes new ones.
  freeOccupation();
  // A copy: a new walk started from a callback below replaces the list.
  const std::vector<Vector3> points = path;
  if (points.empty()) {
    Complete();
    co_return;
  }
  setFaceOrientation(points.front());
  // Signed: the last index of an empty list is -1, not a huge count.
  const std::ptrdiff_t last = static_cast<std::ptrdiff_t>(points.size()) - 1;
  for (std::ptrdiff_t i = 0;; ++i) {
    const Vector3 waypoint = points[static_cast<std::size_t>(i)];
    co_await Hop(waypoint);
    if (i >= last) break;
    const Vector3 next = points[static_cast<std::size_t>(i + 1)];
    // Looked up again at each waypoint, since another unit may have taken the tile after the path
    // was found. A point without a tile counts as blocked.
    const TileEntity* nextTile = Map ? Map->Tile(next) : nullptr;
    const bool blocked = !nextTile || nextTile->occupied;
    if (!followTarget) {
      if (blocked) {
        GameLog("移动路径被阻挡，重新规划路线");
        EndMove();
        RestartChase(0.f);
        co_return;
      }
      // Freed only once the next tile proves open, so a blocked unit keeps the tile it stands on.
      freeOccupation();
      setFaceOrientation(next);
      continue;
    }
    Figure* aim = target.get();
    if (!aim || aim->Dead) {
      Complete();
      RestartChase(0.f);
      co_return;
    }
    // The path led to where the target stood at the start. Once its first tile differs, the rest
    // of the path is dropped and the chase begins anew without delay.
    if (FirstTile(*aim) != targetTilePre || blocked) {
      EndMove();
      RestartChase(0.f);
      co_return;
    }
    freeOccupation();
    // A chasing unit looks at its target, not at the next waypoint.
    setFaceOrientation(aim->Position());
  }
  Complete();
}

engine::Routine UnitMoveContrl::BigHop(Vector3 point) {
  transform()->SetPosition(Projected(transform()->position()));
  freeOccupation();
  setFaceOrientation(point);
  co_await Hop(point);
  Complete();
}
