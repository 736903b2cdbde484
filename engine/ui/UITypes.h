#pragma once
#include "engine/math/Vector2.h"

namespace engine {

// A rectangle in a UI element's local units: origin at the bottom left, y up (unlike the
// renderer's screen Rect).
struct UIRect {
  float x = 0.f, y = 0.f, width = 0.f, height = 0.f;
  float xMin() const { return x; }
  float yMin() const { return y; }
  float xMax() const { return x + width; }
  float yMax() const { return y + height; }
  Vector2 min() const { return {x, y}; }
  Vector2 max() const { return {x + width, y + height}; }
  Vector2 size() const { return {width, height}; }
  Vector2 center() const { return {x + width / 2.f, y + height / 2.f}; }
  bool Contains(Vector2 p) const { return p.x >= x && p.x <= x + width && p.y >= y && p.y <= y + height; }
  bool operator==(const UIRect&) const = default;
};

// Where content sits in its box (texts, layout groups).
enum class TextAnchor { UpperLeft, UpperCenter, UpperRight, MiddleLeft, MiddleCenter, MiddleRight, LowerLeft, LowerCenter, LowerRight };

// 0 left, 0.5 centre, 1 right.
inline float AnchorX(TextAnchor a) { return static_cast<float>(static_cast<int>(a) % 3) * 0.5f; }
// 0 top, 0.5 middle, 1 bottom (measured downwards).
inline float AnchorYDown(TextAnchor a) { return static_cast<float>(static_cast<int>(a) / 3) * 0.5f; }

struct RectOffset {
  float left = 0.f, right = 0.f, top = 0.f, bottom = 0.f;
  float horizontal() const { return left + right; }
  float vertical() const { return top + bottom; }
  template <class V> void Visit(V& v) {
    v("left", left);
    v("right", right);
    v("top", top);
    v("bottom", bottom);
  }
};

}  // namespace engine
