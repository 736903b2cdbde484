/*
 * Turns the pointer's press, hold and release over the map's plane into camera movement. The press
 * stores two anchors, and each held frame computes the position from them instead of adding small
 * steps. Release, a missing map or settings, disabling and destruction all clear the shared
 * IsMovingByPlayer flag.
 */
#include "tilemap/CameraController.h"

#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "tilemap/ExampleStart.h"
#include "tilemap/MapEntity.h"
#include "tilemap/MyInput.h"

namespace tilemap {

void CameraController::LateUpdate() {
  if (!start_) start_ = engine::FindObjectOfType<ExampleStart>();
  const MapEntity* map = start_ ? start_->MapEntity() : nullptr;
  if (!map || !map->Settings) {
    IsMovingByPlayer = false;
    return;
  }
  const GridPlane plane = map->Settings->Plane();
  if (MyInput::GetOnWorldDownFree(plane)) {
    HoldPosition = MyInput::GroundPositionCameraOffset(plane);
    ClickPosition = transform()->position();
  }
  if (MyInput::GetOnWorldUpFree(plane)) {
    HoldPosition.reset();
    ClickPosition.reset();
  }
  if (!MyInput::GetOnWorldFree(plane) || !HoldPosition || !ClickPosition) {
    IsMovingByPlayer = false;
    return;
  }
  // The camera moves against the pointer: an offset of (3, 0, 0) at the press and (1, 0, 0) now
  // shifts it by (2, 0, 0) from ClickPosition.
  const engine::Vector3 moved = *HoldPosition - MyInput::GroundPositionCameraOffset(plane);
  transform()->SetPosition(*ClickPosition + moved);
  // Set but not cleared here, so a drag that returns to its starting point still counts as one
  // until release.
  if (moved.sqrMagnitude() > Eps) IsMovingByPlayer = true;
}

void CameraController::OnDisable() { IsMovingByPlayer = false; }

void CameraController::OnDestroy() { IsMovingByPlayer = false; }

}  // namespace tilemap
