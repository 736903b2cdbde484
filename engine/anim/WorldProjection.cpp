/*
 * Projects a world point through a camera to renderer pixels, with its depth and scale.
 */
#include "engine/anim/WorldProjection.h"

#include "engine/render/Camera.h"

namespace engine {

ScreenPlacement PlaceOnScreen(const Camera& camera, Vector3 world) {
  Vector3 s = camera.WorldToScreenPoint(world);
  ScreenPlacement out;
  out.depth = s.z;
  // Points on or before the near plane keep their depth but stay invisible with zero scale.
  if (s.z <= camera.nearClipPlane) return out;
  out.point = Camera::ScreenToRenderer({s.x, s.y});
  out.pixelsPerUnit = camera.PixelsPerUnit(s.z);
  out.visible = true;
  return out;
}

}  // namespace engine
