#pragma once
#include "engine/core/Component.h"
#include "engine/math/Vector2.h"

namespace engine {

// Axis-aligned rectangle in the x-y plane.
struct Rect2D {
  Vector2 min;
  Vector2 max;
  bool Intersects(const Rect2D& o) const {
    return min.x < o.max.x && o.min.x < max.x && min.y < o.max.y && o.min.y < max.y;
  }
  bool Contains(Vector2 p) const { return p.x >= min.x && p.x <= max.x && p.y >= min.y && p.y <= max.y; }
};

// Base of the 2D colliders: shapes in the x-y plane of world space (for canvas elements, the
// canvas plane through their Transform position). Rotation is ignored, as for the 3D shapes.
class Collider2D : public Component {
 public:
  Collider2D();
  ~Collider2D() override;

  bool isTrigger = false;
  Vector2 offset;  // local space, scaled by the transform

  bool live() const;
  virtual Rect2D rect() const = 0;
  bool OverlapPoint(Vector2 point) const { return rect().Contains(point); }

  // Ends this collider's contacts; a subclass that overrides it must call it.
  void OnDisable() override;
};

class BoxCollider2D : public Collider2D {
 public:
  Vector2 size{1.f, 1.f};  // local space, scaled by the transform

  template <class V>
  void Visit(V& v) {
    v("isTrigger", isTrigger);
    v("offset", offset);
    v("size", size);
  }

  Rect2D rect() const override;
};

}  // namespace engine
