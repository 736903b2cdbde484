#pragma once
#include <limits>
#include <vector>

#include "engine/math/Ray.h"
#include "engine/math/Vector2.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Layers.h"

namespace engine {

// Scene queries against the live 3D colliders.
class Physics {
 public:
  static constexpr float kInfinity = std::numeric_limits<float>::infinity();
  // Whether ray casts see trigger colliders (they do by default).
  static inline bool queriesHitTriggers = true;

  // The nearest hit within maxDistance on a layer of the mask; false when nothing is hit.
  static bool Raycast(const Ray& ray, float maxDistance, LayerMask layerMask, RaycastHit* hit);
  static bool Raycast(const Ray& ray, RaycastHit* hit, float maxDistance = kInfinity,
                      LayerMask layerMask = LayerMask::Everything) {
    return Raycast(ray, maxDistance, layerMask, hit);
  }
  // Every hit, nearest first.
  static std::vector<RaycastHit> RaycastAll(const Ray& ray, float maxDistance = kInfinity,
                                            LayerMask layerMask = LayerMask::Everything);

  // Every collider in creation order, live or not. For the physics system.
  static const std::vector<Collider*>& All();

 private:
  friend class Collider;
  static void Register(Collider* c);
  static void Unregister(Collider* c);
};

class Physics2D {
 public:
  // The live 2D colliders on a layer of the mask that contain the point, latest created first
  // (the one drawn on top, for canvas items).
  static std::vector<Collider2D*> OverlapPointAll(Vector2 point, LayerMask layerMask = LayerMask::Everything);
  static Collider2D* OverlapPoint(Vector2 point, LayerMask layerMask = LayerMask::Everything);

  static const std::vector<Collider2D*>& All();

 private:
  friend class Collider2D;
  static void Register(Collider2D* c);
  static void Unregister(Collider2D* c);
};

}  // namespace engine
