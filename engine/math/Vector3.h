/*
 * A three-component float vector for world-space work, with a std::hash specialisation so that it
 * can key unordered containers. Lerp clamps and then shares LerpUnclamped's formula, while
 * normalized and MoveTowards both rule out a zero length before they divide by it. Equality is
 * exact and the hash is built to agree with it, so a change to one needs a matching change to the
 * other.
 */
#pragma once
#include <cmath>
#include <cstdint>
#include <cstring>
#include <functional>

#include "engine/math/Vector2.h"

namespace engine {

// World space: y up, left-handed (x right, z forward).
struct Vector3 {
  float x = 0.f, y = 0.f, z = 0.f;

  constexpr Vector3() = default;
  constexpr Vector3(float x_, float y_, float z_ = 0.f) : x(x_), y(y_), z(z_) {}
  // Explicit in both directions because depth is lost: going to Vector2 drops z, and coming back
  // puts 0 there.
  constexpr explicit Vector3(Vector2 v) : x(v.x), y(v.y), z(0.f) {}
  constexpr explicit operator Vector2() const { return {x, y}; }

  static const Vector3 zero, one, up, down, left, right, forward, back;

  constexpr Vector3 operator+(Vector3 o) const { return {x + o.x, y + o.y, z + o.z}; }
  constexpr Vector3 operator-(Vector3 o) const { return {x - o.x, y - o.y, z - o.z}; }
  constexpr Vector3 operator-() const { return {-x, -y, -z}; }
  constexpr Vector3 operator*(float s) const { return {x * s, y * s, z * s}; }
  constexpr Vector3 operator/(float s) const { return {x / s, y / s, z / s}; }
  constexpr Vector3& operator+=(Vector3 o) { x += o.x; y += o.y; z += o.z; return *this; }
  constexpr Vector3& operator-=(Vector3 o) { x -= o.x; y -= o.y; z -= o.z; return *this; }
  constexpr Vector3& operator*=(float s) { x *= s; y *= s; z *= s; return *this; }
  constexpr Vector3& operator/=(float s) { x /= s; y /= s; z /= s; return *this; }
  constexpr bool operator==(const Vector3&) const = default;

  float sqrMagnitude() const { return x * x + y * y + z * z; }
  float magnitude() const { return std::sqrt(x * x + y * y + z * z); }
  Vector3 normalized() const {
    float m = magnitude();
    return m > 1e-5f ? Vector3{x / m, y / m, z / m} : Vector3{};
  }

  static float Distance(Vector3 a, Vector3 b) { return (a - b).magnitude(); }
  static float Dot(Vector3 a, Vector3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
  // The order of the arguments sets the sign: Cross(right, up) is (0, 0, 1), forward, and swapping
  // them gives back.
  static Vector3 Cross(Vector3 a, Vector3 b) {
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
  }
  static Vector3 Scale(Vector3 a, Vector3 b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }
  static Vector3 Lerp(Vector3 a, Vector3 b, float t) {
    t = t < 0.f ? 0.f : (t > 1.f ? 1.f : t);
    return LerpUnclamped(a, b, t);
  }
  static Vector3 LerpUnclamped(Vector3 a, Vector3 b, float t) {
    return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t};
  }
  // Moves current towards target by at most maxDelta; lands exactly on target.
  static Vector3 MoveTowards(Vector3 current, Vector3 target, float maxDelta) {
    Vector3 d = target - current;
    float sq = d.sqrMagnitude();
    // Comparing squares saves the root when the target is in reach, and returning target itself
    // avoids rounding on arrival. The zero test keeps the division below from being 0 / 0. A
    // negative maxDelta must skip the reach test, as its square is positive; it then moves away
    // from target, so going from x = 0 towards 10 with -2 gives -2.
    if (sq == 0.f || (maxDelta >= 0.f && sq <= maxDelta * maxDelta)) return target;
    float m = std::sqrt(sq);
    return current + d / m * maxDelta;
  }
};

constexpr Vector3 operator*(float s, Vector3 v) { return v * s; }

inline constexpr Vector3 Vector3::zero{0.f, 0.f, 0.f};
inline constexpr Vector3 Vector3::one{1.f, 1.f, 1.f};
inline constexpr Vector3 Vector3::up{0.f, 1.f, 0.f};
inline constexpr Vector3 Vector3::down{0.f, -1.f, 0.f};
inline constexpr Vector3 Vector3::left{-1.f, 0.f, 0.f};
inline constexpr Vector3 Vector3::right{1.f, 0.f, 0.f};
inline constexpr Vector3 Vector3::forward{0.f, 0.f, 1.f};
inline constexpr Vector3 Vector3::back{0.f, 0.f, -1.f};

}  // namespace engine

template <>
struct std::hash<engine::Vector3> {
  std::size_t operator()(const engine::Vector3& v) const noexcept {
    // +0 and -0 compare equal, so they must hash alike.
    auto bits = [](float f) {
      f = f == 0.f ? 0.f : f;
      std::uint32_t u;
      std::memcpy(&u, &f, sizeof u);
      return static_cast<std::size_t>(u);
    };
    std::size_t h = bits(v.x);
    // The product is taken before the xor, so the hash depends on the order of the components; a
    // plain xor would give (1, 2, 0) and (2, 1, 0) the same value.
    h = h * 0x9E3779B97F4A7C15ull ^ bits(v.y);
    h = h * 0x9E3779B97F4A7C15ull ^ bits(v.z);
    return h;
  }
};
