#pragma once
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace engine {

class Camera;

// Where a world point lands on the renderer's screen (top-left pixels), how many pixels a world
// unit spans there, and its distance in front of the camera.
struct ScreenPlacement {
  Vector2 point;
  float pixelsPerUnit = 0.f;
  float depth = 0.f;
  bool visible = false;  // false behind the camera
};

ScreenPlacement PlaceOnScreen(const Camera& camera, Vector3 world);

}  // namespace engine
