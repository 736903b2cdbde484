/*
 * Logs the pick mask on each update and, while the target type is UNIT, casts the pointer's ray
 * against the "Figure" layer and logs the name of the object it meets.
 */
#include "run/editor/SkillSelectContrl.h"

#include <string>

#include "core/GameLog.h"
#include "engine/input/Input.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"

void SkillSelectContrl::Start() { RayMask = engine::LayerMask::GetMask("Figure"); }

void SkillSelectContrl::Update() {
  GameLog("RayMask " + std::to_string(RayMask.value));
  if (TargetType != ACTIVE_TARGET_TYPE::UNIT) return;
  engine::Camera* cam = engine::Camera::main();
  if (!cam) return;
  hit = {};
  if (engine::Physics::Raycast(cam->ScreenPointToRay(engine::Input::mousePosition()), kRayLength, RayMask, &hit))
    if (engine::Transform* t = hit.transform()) GameLog(t->gameObject()->name());
}
