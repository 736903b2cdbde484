#pragma once
#include <algorithm>
#include <array>
#include <cstdlib>
#include <span>
#include <vector>

#include "engine/math/Vector3.h"
#include "engine/math/Vector3Int.h"
#include "tilemap/CornerTables.h"
#include "tilemap/GridTypes.h"

namespace tilemap {

// Operations shared by flat and pointed hexagons, in cube coordinates (x + y + z = 0).
class Hex {
 public:
  // Neighbour order is the order maps list and visit neighbours.
  static constexpr std::array<engine::Vector3Int, 6> Neighbour{{
      {0, 1, -1}, {1, 0, -1}, {1, -1, 0}, {0, -1, 1}, {-1, 0, 1}, {-1, 1, 0}}};
  static constexpr engine::Vector3 Eps{0.000001f, 0.000002f, -0.000003f};
  static constexpr std::array<float, 6> SideRotation{90.f, -30.f, 30.f, 90.f, -30.f, 30.f};
  static constexpr float DistanceBetweenCenters = 1.7320508f;

  // Inline: the path search's estimate calls it for every node it scores.
  static float Distance(engine::Vector3Int a, engine::Vector3Int b) {
    const engine::Vector3Int d = a - b;
    return static_cast<float>(std::max({std::abs(d.x), std::abs(d.y), std::abs(d.z)}));
  }
  static std::vector<engine::Vector3Int> Area(engine::Vector3Int origin, float range);
  // The same tiles appended to `out`, which keeps its storage between calls.
  static void Area(engine::Vector3Int origin, float range, std::vector<engine::Vector3Int>& out);
  static engine::Vector3Int HexNearest(engine::Vector3 point);

  // Position of a neighbour offset in Neighbour, -1 when it is not one.
  static int NeighbourIndex(engine::Vector3Int direction);
};

// Conversion constants of one hexagon orientation.
struct HexLayout {
  float w11, w12, w21, w22;  // cube -> plane
  float b11, b12, b21, b22;  // plane -> cube
};

namespace detail {
engine::Vector3 HexToWorld(const HexLayout& l, engine::Vector3Int hex, GridAxis axis, float size);
engine::Vector3 HexToFractional(const HexLayout& l, engine::Vector3 point, GridAxis axis, float size);
}  // namespace detail

}  // namespace tilemap
