/*
 * Finds where a ray meets a plane by solving Dot(normal, origin + t * direction) + distance = 0
 * for t.
 */
#include "engine/math/Plane.h"

#include "engine/math/Mathf.h"

namespace engine {

bool Plane::Raycast(const Ray& ray, float& enter) const {
  float along = Vector3::Dot(ray.direction, normal);
  float toPlane = -Vector3::Dot(ray.origin, normal) - distance;
  if (Mathf::Approximately(along, 0.f)) {
    enter = 0.f;
    return false;
  }
  enter = toPlane / along;
  return enter > 0.f;
}

}  // namespace engine
