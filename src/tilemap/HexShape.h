#pragma once
#include <array>
#include <span>

#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/math/Vector3Int.h"
#include "tilemap/CornerTables.h"
#include "tilemap/GridTypes.h"
#include "tilemap/Hex.h"

namespace tilemap {

// What sets one hexagon orientation apart: its conversion constants, its corners, and which corners
// bound the side toward neighbour i (i + LeftStep and i + RightStep, mod 6).
struct HexOrientation {
  HexLayout Layout;
  std::array<engine::Vector2, 6> Corners;
  int LeftStep;
  int RightStep;
};

// The hexagons of one orientation.
template <const HexOrientation& O>
class HexShape {
 public:
  static constexpr HexLayout Layout = O.Layout;
  static constexpr std::array<engine::Vector2, 6> Corners = O.Corners;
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
    return (Hex::NeighbourIndex(direction) + O.LeftStep) % 6;
  }
  static int VerticeIndexRight(engine::Vector3Int direction) {
    return (Hex::NeighbourIndex(direction) + O.RightStep) % 6;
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
