/*
 * An integer triple with exact equality, an ordering and a std::hash, so it can key both ordered
 * and unordered containers. Nothing here checks the cube rule x + y + z = 0, but adding,
 * subtracting, negating and scaling keep it when the operands have it.
 */
#pragma once
#include <cstddef>
#include <functional>

#include "engine/math/Vector3.h"

namespace engine {

// Tile coordinates: cube (x + y + z = 0) on hex grids, (x, 0, z) on square grids.
struct Vector3Int {
  int x = 0, y = 0, z = 0;

  constexpr Vector3Int() = default;
  constexpr Vector3Int(int x_, int y_, int z_ = 0) : x(x_), y(y_), z(z_) {}

  static const Vector3Int zero, one;

  constexpr Vector3Int operator+(Vector3Int o) const { return {x + o.x, y + o.y, z + o.z}; }
  constexpr Vector3Int operator-(Vector3Int o) const { return {x - o.x, y - o.y, z - o.z}; }
  constexpr Vector3Int operator-() const { return {-x, -y, -z}; }
  constexpr Vector3Int operator*(int s) const { return {x * s, y * s, z * s}; }
  constexpr Vector3Int& operator+=(Vector3Int o) { x += o.x; y += o.y; z += o.z; return *this; }
  constexpr Vector3Int& operator-=(Vector3Int o) { x -= o.x; y -= o.y; z -= o.z; return *this; }
  constexpr bool operator==(const Vector3Int&) const = default;
  // Lexicographic, for ordered containers only; the game never orders tiles by it.
  constexpr bool operator<(const Vector3Int& o) const {
    // The first differing component decides, so (1, 5, 0) comes before (2, 0, 0). Neither of two
    // tiles is less exactly when they are equal.
    return x != o.x ? x < o.x : (y != o.y ? y < o.y : z < o.z);
  }

  // Float holds every integer only up to 2^24 in magnitude; larger coordinates may be rounded.
  constexpr explicit operator Vector3() const {
    return {static_cast<float>(x), static_cast<float>(y), static_cast<float>(z)};
  }
};

inline constexpr Vector3Int Vector3Int::zero{0, 0, 0};
inline constexpr Vector3Int Vector3Int::one{1, 1, 1};

}  // namespace engine

template <>
struct std::hash<engine::Vector3Int> {
  std::size_t operator()(const engine::Vector3Int& v) const noexcept {
    // The step through unsigned avoids sign extension: -1 enters as 0xFFFFFFFF instead of filling
    // the upper half of a 64-bit h with ones.
    std::size_t h = static_cast<std::size_t>(static_cast<unsigned>(v.x));
    h = h * 0x9E3779B97F4A7C15ull ^ static_cast<unsigned>(v.y);
    h = h * 0x9E3779B97F4A7C15ull ^ static_cast<unsigned>(v.z);
    return h;
  }
};
