/*
 * A three-float vector that converts implicitly to and from the engine's Vector3, lists its fields
 * by name for a visitor, and can key a hashed container through the std::hash specialization.
 */
#pragma once
#include <cstddef>
#include <functional>

#include "engine/math/Vector3.h"

namespace tilemap {

struct SerializableVector3 {
  float x = 0.f, y = 0.f, z = 0.f;

  constexpr SerializableVector3() = default;
  constexpr SerializableVector3(float x_, float y_, float z_) : x(x_), y(y_), z(z_) {}
  constexpr SerializableVector3(engine::Vector3 v) : x(v.x), y(v.y), z(v.z) {}
  constexpr engine::Vector3 ToVector3() const { return {x, y, z}; }
  constexpr operator engine::Vector3() const { return ToVector3(); }
  constexpr bool operator==(const SerializableVector3& o) const { return x == o.x && y == o.y && z == o.z; }

  template <class V>
  void Visit(V& v) {
    v("x", x);
    v("y", y);
    v("z", z);
  }
};

}  // namespace tilemap

template <>
struct std::hash<tilemap::SerializableVector3> {
  // Must agree with operator==, so a field added to one belongs in the other. Multiplying by 31
  // between fields makes their order count.
  std::size_t operator()(const tilemap::SerializableVector3& v) const noexcept {
    const std::hash<float> h;
    std::size_t r = h(v.x);
    r = r * 31 + h(v.y);
    r = r * 31 + h(v.z);
    return r;
  }
};
