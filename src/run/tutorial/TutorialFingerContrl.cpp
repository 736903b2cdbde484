/*
 * Places the hand and, while `moving` is set, lets Update carry it towards TargetPos frame by
 * frame and back to StartPos for the next round.
 */
#include "run/tutorial/TutorialFingerContrl.h"

#include <cmath>
#include <string>

#include "core/GameLog.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Canvas.h"

namespace {

constexpr float kRestartReach = 10.f;

// The target in reference pixels (top-left origin), where an input script has to press.
void LogTarget(engine::Vector2 screen) {
  const engine::Vector2 r = engine::Canvas::ScreenToReference(screen);
  GameLog("引导手指 " + std::to_string(std::lround(r.x)) + " " + std::to_string(std::lround(r.y)));
}

}  // namespace

engine::Vector2 TutorialFingerContrl::Position() const {
  const engine::Vector3 p = transform()->position();
  return {p.x, p.y};
}

void TutorialFingerContrl::Place(engine::Vector2 p) {
  // The present z is kept; only x and y are screen coordinates.
  const engine::Vector3 at = transform()->position();
  transform()->SetPosition({p.x, p.y, at.z});
}

void TutorialFingerContrl::MoveToPos(float startX, float startY, float targetX, float targetY) {
  StartPos = {startX, startY};
  TargetPos = {targetX, targetY};
  Place(StartPos);
  moving = true;
  LogTarget(TargetPos);
}

void TutorialFingerContrl::StandAt(float x, float y) {
  moving = false;
  Place({x, y});
  LogTarget({x, y});
}

void TutorialFingerContrl::Update() {
  if (!moving) return;
  const engine::Vector2 at = Position();
  Distance = engine::Vector2::Distance(at, TargetPos);
  if (Distance <= kRestartReach) {
    Place(StartPos);
    return;
  }
  // Matters only for a MoveSpeed above 10: it prevents an overshoot, and the next frame restarts
  // from the target.
  if (Distance <= MoveSpeed) {
    Place(TargetPos);
    return;
  }
  // With 100 pixels left and a speed of 4, this covers 4/100 of the way; frame time plays no part.
  Place(at + (TargetPos - at) * (MoveSpeed / Distance));
}
