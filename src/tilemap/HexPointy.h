#pragma once
#include <array>
#include <span>

#include "engine/math/Vector3.h"
#include "engine/math/Vector3Int.h"
#include "tilemap/CornerTables.h"
#include "tilemap/GridTypes.h"
#include "tilemap/Hex.h"

namespace tilemap {

// Hexagons with a pointed top: neighbour i lies beyond side i + 1 (mod 6).
class HexPointy {
 public:
  static constexpr HexLayout Layout{1.7320508f, 0.8660254f, 0.f, 1.5f, 0.57735026f, -0.3333333f, 0.f, 0.6666667f};
  static constexpr std::array<engine::Vector2, 6> Corners{{{0.f, 1.f}, {0.8660254f, 0.5f}, {0.8660254f, -0.5f}, {0.f, -1.f}, {-0.8660254f, -0.5f}, {-0.8660254f, 0.5f}}};
  static constexpr CornerTables<6> Tables{Corners};
  static constexpr const std::array<engine::Vector3, 6>& VerticesXZ = Tables.VerticesXZ;
  static constexpr const std::array<engine::Vector3, 6>& VerticesXY = Tables.VerticesXY;
  static constexpr const std::array<engine::Vector3, 6>& VerticesZY = Tables.VerticesZY;
  static constexpr const std::array<engine::Vector3, 6>& SideCenterXZ = Tables.SideCenterXZ;
  static constexpr const std::array<engine::Vector3, 6>& SideCenterXY = Tables.SideCenterXY;
  static constexpr const std::array<engine::Vector3, 6>& SideCenterZY = Tables.SideCenterZY;

  // Empty for an unknown axis.
  static std::span<const engine::Vector3> Vertices(GridAxis axis) { return Tables.Vertices(axis); }
  static std::span<const engine::Vector3> SideCenter(GridAxis axis) { return Tables.SideCenter(axis); }

  // Corners bounding the side toward a neighbour offset, seen from the centre looking at it.
  static int VerticeIndexLeft(engine::Vector3Int direction) {
    const int i = Hex::NeighbourIndex(direction);
    return i;
  }
  static int VerticeIndexRight(engine::Vector3Int direction) {
    const int i = Hex::NeighbourIndex(direction);
    return (i + 1) % 6;
  }

  static engine::Vector3 ToWorld(engine::Vector3Int hex, GridAxis axis, float size) {
    return detail::HexToWorld(Layout, hex, axis, size);
  }
  static engine::Vector3 ToHexagonalFractional(engine::Vector3 point, GridAxis axis, float size) {
    return detail::HexToFractional(Layout, point, axis, size);
  }
  static engine::Vector3Int ToHexagonal(engine::Vector3 point, GridAxis axis, float size) {
    return Hex::HexNearest(ToHexagonalFractional(point, axis, size));
  }
  static engine::Vector3 Center(engine::Vector3 position, GridAxis axis, float size) {
    return ToWorld(ToHexagonal(position, axis, size), axis, size);
  }
  static int NeighbourTileIndexAtDirection(engine::Vector3 direction, GridAxis axis) {
    return SideIndexAtDirection(direction, axis, Vertices(axis), 60.f);
  }
};

}  // namespace tilemap
