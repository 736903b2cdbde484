#pragma once
#include "engine/math/Ray.h"
#include "engine/math/Vector3.h"

namespace engine {

// Points p on the plane satisfy Dot(normal, p) + distance == 0; normal is unit length.
struct Plane {
  Vector3 normal = Vector3::up;
  float distance = 0.f;

  Plane() = default;
  Plane(Vector3 normal_, float distance_) : normal(normal_.normalized()), distance(distance_) {}
  Plane(Vector3 normal_, Vector3 point) : normal(normal_.normalized()), distance(-Vector3::Dot(normal, point)) {}
  // Normal is Cross(b - a, c - a): clockwise a, b, c seen from the front in our left-handed world.
  Plane(Vector3 a, Vector3 b, Vector3 c)
      : normal(Vector3::Cross(b - a, c - a).normalized()), distance(-Vector3::Dot(normal, a)) {}

  float GetDistanceToPoint(Vector3 p) const { return Vector3::Dot(normal, p) + distance; }
  // True on the side the normal points to.
  bool GetSide(Vector3 p) const { return GetDistanceToPoint(p) > 0.f; }
  Vector3 ClosestPointOnPlane(Vector3 p) const { return p - normal * GetDistanceToPoint(p); }
  void Flip() { normal = -normal; distance = -distance; }
  Plane flipped() const { return {-normal, -distance}; }

  // True for a hit in front of the origin (enter > 0). enter is the signed distance along the ray,
  // 0 for a ray parallel to the plane.
  bool Raycast(const Ray& ray, float& enter) const;
};

}  // namespace engine
