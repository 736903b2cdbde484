/*
 * Places box and sphere colliders in world space and answers ray casts and overlap tests against
 * those shapes. A query goes through bounds or Placement, which compare the kept shape's stamp and
 * input fields with the present ones and recompute only on a mismatch. Since the public fields are
 * part of that comparison, code may change them without giving notice.
 */
#include "engine/physics/Collider.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsSystem.h"

namespace engine {

namespace {
Vector3 Abs(Vector3 v) { return {std::fabs(v.x), std::fabs(v.y), std::fabs(v.z)}; }

// The same bits are the same inputs, so a kept shape with them is the one a new reckoning would give.
template <class V>
bool SameBits(const V& a, const V& b) {
  // Stricter than == for zeros, as 0 and -0 differ here, but a NaN matches its own bits and so
  // does not force a new reckoning each time.
  return std::memcmp(&a, &b, sizeof(V)) == 0;
}

// The kept shapes' checks against equal values and their reckonings, out of the way of the usual
// answer: every live collider's shape is asked for on every fixed step, and is nearly always kept.
template <class Cached>
[[gnu::noinline]] const Bounds& RefreshBox(const BoxCollider& box, Cached& cached, std::uint64_t stamp) {
  if (cached.stamp == stamp && cached.center == box.center && cached.size == box.size) return cached.bounds;
  const Transform* t = box.transform();
  Vector3 c = t->TransformPoint(box.center);
  // Absolute values keep half from going negative, so a mirrored scale cannot swap min and max:
  // size 2 under scale -3 gives a half extent of 3.
  Vector3 half = Vector3::Scale(Abs(box.size), Abs(t->lossyScale())) * 0.5f;
  cached = {stamp, box.center, box.size, {c - half, c + half}};
  return cached.bounds;
}

template <class Cached>
[[gnu::noinline]] const auto& RefreshSphere(const SphereCollider& sphere, Cached& cached, std::uint64_t stamp) {
  if (cached.stamp == stamp && cached.center == sphere.center && cached.radius == sphere.radius) return cached.world;
  const Transform* t = sphere.transform();
  const Vector3 s = Abs(t->lossyScale());
  // A sphere stays a sphere under uneven scale by taking the largest axis: radius 0.5 under scale
  // (1, -4, 2) becomes 2.
  cached = {stamp, sphere.center, sphere.radius,
            {t->TransformPoint(sphere.center), std::fabs(sphere.radius) * std::max({s.x, s.y, s.z})}};
  return cached.world;
}

// Adds the squared gap on each axis where p lies outside the box, so a point inside gives 0. For a
// box from 0 to 1 on each axis and p = (3, 0.5, -1) the sum is 4 + 0 + 1 = 5.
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

// The derived shape is not built yet at this point, so Register may store the pointer but must not
// call bounds or Raycast on it.
Collider::Collider() { Physics::Register(this); }
Collider::~Collider() { Physics::Unregister(this); }

bool Collider::live() const {
  return enabled() && !destroyRequested() && gameObject() && PhysicsSystem::ActiveChain(gameObject());
}

bool Collider::Overlaps(const Collider& other) const {
  // The sphere's override handles both shapes, so the call is turned round and does not come back
  // here. Two boxes are settled by their bounds, where touching faces do not count.
  if (const SphereCollider* s = other.AsSphere()) return s->Overlaps(*this);
  return bounds().Intersects(other.bounds());
}

void Collider::OnDisable() {
  // Disabled, deactivated or being destroyed: the other side of each contact hears Exit now, while
  // this collider can still be read.
  if (PhysicsSystem* s = PhysicsSystem::Current()) s->ColliderGone(this);
}

Bounds BoxCollider::bounds() const {
  const std::uint64_t stamp = transform()->changeStamp();
  if (cached_.stamp == stamp && SameBits(cached_.center, center) && SameBits(cached_.size, size)) return cached_.bounds;
  return RefreshBox(*this, cached_, stamp);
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
  // Each axis narrows the span of t in which the ray is inside the box, and axis and sign remember
  // the latest entry face for the normal. From (0, 0, -5) along +z into a box from -1 to 1, z
  // gives 4 to 6: distance 4, normal (0, 0, -1).
  for (int i = 0; i < 3; ++i) {
    // A ray parallel to these faces would divide by zero; it lies between them for its whole
    // length or misses.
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
  // The axis is still -1 when the direction is zero and the origin is inside. A negative tNear
  // means the box surrounds the origin or lies behind it.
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
  const std::uint64_t stamp = transform()->changeStamp();
  if (cached_.stamp == stamp && SameBits(cached_.center, center) && SameBits(cached_.radius, radius))
    return cached_.world;
  return RefreshSphere(*this, cached_, stamp);
}

Bounds SphereCollider::bounds() const {
  const Placed& p = Placement();
  Vector3 e{p.radius, p.radius, p.radius};
  return {p.center - e, p.center + e};
}

bool SphereCollider::Raycast(const Ray& ray, float maxDistance, RaycastHit& hit) const {
  Vector3 c = worldCenter();
  float r = worldRadius();
  Vector3 oc = ray.origin - c;
  float cc = Vector3::Dot(oc, oc) - r * r;
  if (cc <= 0.f) return false;  // origin inside
  float b = Vector3::Dot(oc, ray.direction);
  if (b > 0.f) return false;  // pointing away
  // With a unit direction the quadratic's leading factor is 1, so the nearer root is -b -
  // sqrt(disc). From (0, 0, -5) along +z at a unit sphere at zero: cc = 24, b = -5, disc = 1, t =
  // 4. A zero direction gives disc = -cc, a miss.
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
    // Squared distances save the root, and the strict comparison means that spheres which just
    // touch do not overlap.
    float rr = r + s->worldRadius();
    return (s->worldCenter() - c).sqrMagnitude() < rr * rr;
  }
  return SqrDistanceToBox(c, other.bounds()) < r * r;
}

}  // namespace engine
