#include "engine/physics/Collider.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsSystem.h"

namespace engine {

namespace {
Vector3 Abs(Vector3 v) { return {std::fabs(v.x), std::fabs(v.y), std::fabs(v.z)}; }

float SqrDistanceToBox(Vector3 p, const Bounds& b) {
  float d = 0.f;
  const float pc[3] = {p.x, p.y, p.z};
  const float lo[3] = {b.min.x, b.min.y, b.min.z};
  const float hi[3] = {b.max.x, b.max.y, b.max.z};
  for (int i = 0; i < 3; ++i) {
    if (pc[i] < lo[i]) d += (lo[i] - pc[i]) * (lo[i] - pc[i]);
    else if (pc[i] > hi[i]) d += (pc[i] - hi[i]) * (pc[i] - hi[i]);
  }
  return d;
}
}  // namespace

Transform* RaycastHit::transform() const { return collider ? collider->transform() : nullptr; }

Collider::Collider() { Physics::Register(this); }
Collider::~Collider() { Physics::Unregister(this); }

bool Collider::live() const {
  return enabled() && !destroyRequested() && gameObject() && PhysicsSystem::ActiveChain(gameObject());
}

bool Collider::Overlaps(const Collider& other) const {
  if (const SphereCollider* s = other.AsSphere()) return s->Overlaps(*this);
  return bounds().Intersects(other.bounds());
}

void Collider::OnDisable() {
  // Disabled, deactivated or being destroyed: the other side of each contact hears Exit now, while
  // this collider can still be read.
  if (PhysicsSystem* s = PhysicsSystem::Current()) s->ColliderGone(this);
}

Bounds BoxCollider::bounds() const {
  const Transform* t = transform();
  const std::uint64_t stamp = t->changeStamp();
  if (cached_.stamp == stamp && cached_.center == center && cached_.size == size) return cached_.bounds;
  Vector3 c = t->TransformPoint(center);
  Vector3 half = Vector3::Scale(Abs(size), Abs(t->lossyScale())) * 0.5f;
  cached_ = {stamp, center, size, {c - half, c + half}};
  return cached_.bounds;
}

bool BoxCollider::Raycast(const Ray& ray, float maxDistance, RaycastHit& hit) const {
  const Bounds b = bounds();
  const float o[3] = {ray.origin.x, ray.origin.y, ray.origin.z};
  const float d[3] = {ray.direction.x, ray.direction.y, ray.direction.z};
  const float lo[3] = {b.min.x, b.min.y, b.min.z};
  const float hi[3] = {b.max.x, b.max.y, b.max.z};
  float tNear = -INFINITY, tFar = INFINITY;
  int axis = -1;
  float sign = 0.f;
  for (int i = 0; i < 3; ++i) {
    if (d[i] == 0.f) {
      if (o[i] < lo[i] || o[i] > hi[i]) return false;
      continue;
    }
    float t1 = (lo[i] - o[i]) / d[i];
    float t2 = (hi[i] - o[i]) / d[i];
    float s = -1.f;  // entering through the low face
    if (t1 > t2) {
      std::swap(t1, t2);
      s = 1.f;
    }
    if (t1 > tNear) {
      tNear = t1;
      axis = i;
      sign = s;
    }
    tFar = std::min(tFar, t2);
    if (tNear > tFar) return false;
  }
  if (axis < 0 || tNear < 0.f || tNear > maxDistance) return false;
  hit.collider = const_cast<BoxCollider*>(this);
  hit.distance = tNear;
  hit.point = ray.GetPoint(tNear);
  Vector3 n;
  (axis == 0 ? n.x : axis == 1 ? n.y : n.z) = sign;
  hit.normal = n;
  return true;
}

const SphereCollider::Placed& SphereCollider::Placement() const {
  const Transform* t = transform();
  const std::uint64_t stamp = t->changeStamp();
  if (cached_.stamp == stamp && cached_.center == center && cached_.radius == radius) return cached_.world;
  const Vector3 s = Abs(t->lossyScale());
  cached_ = {stamp, center, radius, {t->TransformPoint(center), std::fabs(radius) * std::max({s.x, s.y, s.z})}};
  return cached_.world;
}

Bounds SphereCollider::bounds() const {
  Vector3 c = worldCenter();
  float r = worldRadius();
  Vector3 e{r, r, r};
  return {c - e, c + e};
}

bool SphereCollider::Raycast(const Ray& ray, float maxDistance, RaycastHit& hit) const {
  Vector3 c = worldCenter();
  float r = worldRadius();
  Vector3 oc = ray.origin - c;
  float cc = Vector3::Dot(oc, oc) - r * r;
  if (cc <= 0.f) return false;  // origin inside
  float b = Vector3::Dot(oc, ray.direction);
  if (b > 0.f) return false;  // pointing away
  float disc = b * b - cc;
  if (disc < 0.f) return false;
  float t = -b - std::sqrt(disc);
  if (t < 0.f || t > maxDistance) return false;
  hit.collider = const_cast<SphereCollider*>(this);
  hit.distance = t;
  hit.point = ray.GetPoint(t);
  hit.normal = (hit.point - c).normalized();
  return true;
}

bool SphereCollider::Overlaps(const Collider& other) const {
  Vector3 c = worldCenter();
  float r = worldRadius();
  if (const SphereCollider* s = other.AsSphere()) {
    float rr = r + s->worldRadius();
    return (s->worldCenter() - c).sqrMagnitude() < rr * rr;
  }
  return SqrDistanceToBox(c, other.bounds()) < r * r;
}

}  // namespace engine
