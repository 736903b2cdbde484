/*
 * Flies a skill object to a moving target and triggers its action once. Arm places the object and
 * starts the flight, Update re-reads the aim point each frame and steps toward it, and Arrive does
 * the work. Inited is the switch between them: it is cleared before the object is destroyed or
 * arrives, so neither happens twice.
 */
#include "buffs/HomingSkill.h"

#include "buffs/StrikeSupport.h"
#include "core/GameLog.h"
#include "core/GameModel.h"
#include "engine/time/Time.h"
#include "units/Figure.h"

using engine::Vector3;

void HomingSkill::Arm(Figure& owner) {
  Inited = true;
  transform()->SetPosition(owner.Position() + Offset());
}

Vector3 HomingSkill::Offset() const { return Battle() ? Battle()->BulletOffset() : Vector3{0.f, 0.5f, 0.f}; }

bool HomingSkill::AimPoint(Vector3& point) const {
  const Figure* target = TargetFigure.get();
  // A dead target goes at the end of its frame; the flight ends with it.
  if (!target || target->Dead) return false;
  point = target->Position() + Offset();
  return true;
}

void HomingSkill::Update() {
  if (GameModel::isPause || !Inited || Held()) return;
  Vector3 aim;
  if (!AimPoint(aim)) {
    Inited = false;
    DestroySelf();
    return;
  }
  const Vector3 at = transform()->position();
  const Vector3 toAim = aim - at;
  const float left = toAim.magnitude();
  const float step = m_MoveSpeed * engine::Time::deltaTime();
  // At speed 15 and a 0.02 s frame the step is 0.3: with 1 left it moves 0.3, with 0.2 left it
  // lands on the aim. A distance of 0 also takes the first branch, which avoids dividing by it.
  transform()->SetPosition(step >= left ? aim : at + toAim / left * step);
  if (Vector3::Distance(transform()->position(), aim) < kArrival) {
    Inited = false;
    // Nothing destroys the object after this call, so Arrive has to do it.
    Arrive();
  }
}

bool HomingSkill::TargetStillThere() {
  const Figure* target = TargetFigure.get();
  if (!target || target->Dead) {
    GameLog("目标消失");
    return false;
  }
  // This overwrites TargetTile even when the result is null.
  TargetTile = strike::FirstTile(*target);
  if (!TargetTile) {
    GameLog("单位的当前地块为空");
    return false;
  }
  return true;
}
