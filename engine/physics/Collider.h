#pragma once
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/math/Ray.h"
#include "engine/math/Vector3.h"

namespace engine {

class Collider;
class SphereCollider;

// World-space axis-aligned box.
struct Bounds {
  Vector3 min;
  Vector3 max;
  Vector3 center() const { return (min + max) * 0.5f; }
  Vector3 size() const { return max - min; }
  bool Intersects(const Bounds& o) const {
    return min.x < o.max.x && o.min.x < max.x && min.y < o.max.y && o.min.y < max.y && min.z < o.max.z &&
           o.min.z < max.z;
  }
};

struct RaycastHit {
  Collider* collider = nullptr;
  Vector3 point;
  Vector3 normal;
  float distance = 0.f;
  Transform* transform() const;
};

// Base of the 3D colliders. A collider takes part in contacts and ray casts while it is enabled and
// its object is active. Shapes are axis-aligned in world space: the transform's position and scale
// apply, its rotation does not (the game's colliders are upright boxes and spheres).
class Collider : public Component {
 public:
  Collider();
  ~Collider() override;

  // A trigger reports contacts and is not solid; contacts need a trigger on at least one side.
  bool isTrigger = false;

  // True while enabled, alive and active in the hierarchy.
  bool live() const;
  virtual Bounds bounds() const = 0;
  // A hit in front of the origin within maxDistance; an origin inside the shape hits nothing.
  virtual bool Raycast(const Ray& ray, float maxDistance, RaycastHit& hit) const = 0;
  virtual bool Overlaps(const Collider& other) const;
  // This collider as a sphere, or null: the shape test asks it for every pair it checks.
  virtual const SphereCollider* AsSphere() const { return nullptr; }

  // Ends this collider's contacts; a subclass that overrides it must call it.
  void OnDisable() override;
};

class BoxCollider : public Collider {
 public:
  Vector3 center;               // local space
  Vector3 size{1.f, 1.f, 1.f};  // local space, scaled by the transform

  template <class V>
  void Visit(V& v) {
    v("isTrigger", isTrigger);
    v("center", center);
    v("size", size);
  }

  // Kept until the transform's placement, the centre or the size changes.
  Bounds bounds() const override;
  bool Raycast(const Ray& ray, float maxDistance, RaycastHit& hit) const override;

 private:
  struct Cached {
    std::uint64_t stamp = 0;  // no transform's stamp is 0
    Vector3 center, size;
    Bounds bounds;
  };
  mutable Cached cached_;
};

class SphereCollider : public Collider {
 public:
  Vector3 center;        // local space
  float radius = 0.5f;   // scaled by the largest axis of the transform's scale

  template <class V>
  void Visit(V& v) {
    v("isTrigger", isTrigger);
    v("center", center);
    v("radius", radius);
  }

  // Kept until the transform's placement, the centre or the radius changes.
  Vector3 worldCenter() const { return Placement().center; }
  float worldRadius() const { return Placement().radius; }
  Bounds bounds() const override;
  bool Raycast(const Ray& ray, float maxDistance, RaycastHit& hit) const override;
  bool Overlaps(const Collider& other) const override;
  const SphereCollider* AsSphere() const override { return this; }

 private:
  struct Placed {
    Vector3 center;
    float radius = 0.f;
  };
  struct Cached {
    std::uint64_t stamp = 0;  // no transform's stamp is 0
    Vector3 center;
    float radius = 0.f;
    Placed world;
  };
  const Placed& Placement() const;
  mutable Cached cached_;
};

}  // namespace engine
