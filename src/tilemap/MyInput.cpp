/*
 * Turns the mouse position into a ray from the main camera and meets it with the grid's plane or
 * the physics scene. The button queries and CameraGroundPosition run Validate first, so LastFrame
 * is current when they return. GroundPosition and GroundPositionCameraOffset bypass that cache and
 * cast anew on each call.
 */
#include "tilemap/MyInput.h"

#include "engine/input/Input.h"
#include "engine/math/Plane.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "engine/time/Time.h"
#include "tilemap/CameraController.h"

namespace tilemap {

MyInput::FrameInfo MyInput::LastFrame;

namespace {
constexpr float kPickDistance = 100.f;

bool PointerRay(engine::Ray* ray) {
  engine::Camera* cam = engine::Camera::main();
  if (!cam) return false;
  *ray = cam->ScreenPointToRay(engine::Input::mousePosition());
  return true;
}
}  // namespace

bool MyInput::Intersect(const engine::Ray& ray, const GridPlane& plane, engine::Vector3* point) {
  // The second argument is a point on the plane: normal (0, 1, 0) with distance 2 gives (0, 2, 0),
  // the plane y = 2.
  const engine::Plane p(plane.normal, plane.normal * plane.distance);
  float enter = 0.f;
  if (!p.Raycast(ray, enter)) return false;
  *point = ray.GetPoint(enter);
  return true;
}

engine::Vector3 MyInput::GroundPosition(const GridPlane& plane) {
  engine::Ray ray;
  engine::Vector3 point;
  if (PointerRay(&ray) && Intersect(ray, plane, &point)) return point;
  return engine::Vector3::zero;
}

void MyInput::Validate(const GridPlane& plane) {
  const std::int64_t frame = engine::Time::frameCount();
  // The frame is the only key, so the first caller's plane decides CameraGroundPosition for the
  // whole frame.
  if (LastFrame.Frame == frame) return;
  // Stamped and cleared before the camera test: without a camera the frame still counts as done,
  // with no object and a zero position.
  LastFrame.Frame = frame;
  LastFrame.OverObject = nullptr;
  LastFrame.CameraGroundPosition = engine::Vector3::zero;
  engine::Camera* cam = engine::Camera::main();
  if (!cam) return;
  ++ValidateCasts;
  engine::RaycastHit hit;
  if (engine::Physics::Raycast(cam->ScreenPointToRay(engine::Input::mousePosition()), &hit, kPickDistance) &&
      hit.collider)
    LastFrame.OverObject = hit.collider->gameObject();
  const engine::Vector2 centre{engine::Camera::pixelWidth() * 0.5f, engine::Camera::pixelHeight() * 0.5f};
  engine::Vector3 point;
  if (Intersect(cam->ScreenPointToRay(centre), plane, &point)) LastFrame.CameraGroundPosition = point;
}

bool MyInput::GetOnWorldDownFree(const GridPlane& plane) {
  Validate(plane);
  return engine::Input::GetMouseButtonDown(0);
}

bool MyInput::GetOnWorldUpFree(const GridPlane& plane) {
  Validate(plane);
  return engine::Input::GetMouseButtonUp(0);
}

bool MyInput::GetOnWorldFree(const GridPlane& plane) {
  Validate(plane);
  return engine::Input::GetMouseButton(0);
}

bool MyInput::GetOnWorldUp(const GridPlane& plane) {
  // The button query stands first so that Validate runs even while the player moves the camera.
  return GetOnWorldUpFree(plane) && !CameraController::IsMovingByPlayer;
}

engine::Vector3 MyInput::CameraGroundPosition(const GridPlane& plane) {
  Validate(plane);
  return LastFrame.CameraGroundPosition;
}

engine::Vector3 MyInput::GroundPositionCameraOffset(const GridPlane& plane) {
  engine::Camera* cam = engine::Camera::main();
  engine::Ray ray;
  engine::Vector3 point;
  if (!cam || !PointerRay(&ray) || !Intersect(ray, plane, &point)) return engine::Vector3::zero;
  return point - cam->transform()->position();
}

}  // namespace tilemap
