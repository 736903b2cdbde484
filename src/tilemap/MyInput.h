#pragma once
#include <cstdint>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/math/Ray.h"
#include "engine/math/Vector3.h"
#include "tilemap/MapSettings.h"

namespace tilemap {

// The pointer on the battlefield: where its ray from the main camera meets the grid's plane, and
// what it is over. Each form takes the ground plane, normally MapSettings::Plane().
class MyInput {
 public:
  struct FrameInfo {
    std::int64_t Frame = -1;
    engine::Ref<engine::GameObject> OverObject;
    engine::Vector3 CameraGroundPosition;
  };
  static FrameInfo LastFrame;

  // The pointer's ground point; the origin when the ray misses the plane (or there is no camera).
  static engine::Vector3 GroundPosition(const GridPlane& plane);
  // Fills LastFrame once a frame: the object under the pointer and the ground under the screen centre.
  static void Validate(const GridPlane& plane);
  static bool GetOnWorldDownFree(const GridPlane& plane);
  static bool GetOnWorldUpFree(const GridPlane& plane);
  static bool GetOnWorldFree(const GridPlane& plane);
  // Released this frame, and not the end of a drag of the example camera.
  static bool GetOnWorldUp(const GridPlane& plane);
  static engine::Vector3 CameraGroundPosition(const GridPlane& plane);
  // GroundPosition minus the main camera's position; the zero vector when the ray misses.
  static engine::Vector3 GroundPositionCameraOffset(const GridPlane& plane);

  // Where a ray meets the plane in front of its origin.
  static bool Intersect(const engine::Ray& ray, const GridPlane& plane, engine::Vector3* point);
  // Rays cast by Validate, for tests of its once-a-frame cache.
  static inline int ValidateCasts = 0;
};

}  // namespace tilemap
