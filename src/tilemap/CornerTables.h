#pragma once
#include <array>
#include <cstddef>
#include <span>

#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "tilemap/PlaneCoords.h"

namespace tilemap {

// Corner and side-centre tables of one grid kind, placed in each plane once at compile time.
template <std::size_t N>
struct CornerTables {
  std::array<engine::Vector3, N> VerticesXZ{}, VerticesXY{}, VerticesZY{};
  std::array<engine::Vector3, N> SideCenterXZ{}, SideCenterXY{}, SideCenterZY{};

  constexpr explicit CornerTables(const std::array<engine::Vector2, N>& corners) {
    for (std::size_t i = 0; i < N; ++i) {
      VerticesXZ[i] = PlaceInPlane(corners[i].x, corners[i].y, GridAxis::XZ);
      VerticesXY[i] = PlaceInPlane(corners[i].x, corners[i].y, GridAxis::XY);
      VerticesZY[i] = PlaceInPlane(corners[i].x, corners[i].y, GridAxis::ZY);
    }
    // Side i lies between corner i-1 and corner i; side 0 closes the ring.
    for (std::size_t i = 0; i < N; ++i) {
      std::size_t prev = (i + N - 1) % N;
      SideCenterXZ[i] = (VerticesXZ[prev] + VerticesXZ[i]) / 2.f;
      SideCenterXY[i] = (VerticesXY[prev] + VerticesXY[i]) / 2.f;
      SideCenterZY[i] = (VerticesZY[prev] + VerticesZY[i]) / 2.f;
    }
  }

  // Empty span means none (unknown axis).
  std::span<const engine::Vector3> Vertices(GridAxis axis) const {
    switch (axis) {
      case GridAxis::XZ: return VerticesXZ;
      case GridAxis::XY: return VerticesXY;
      case GridAxis::ZY: return VerticesZY;
    }
    return {};
  }
  std::span<const engine::Vector3> SideCenter(GridAxis axis) const {
    switch (axis) {
      case GridAxis::XZ: return SideCenterXZ;
      case GridAxis::XY: return SideCenterXY;
      case GridAxis::ZY: return SideCenterZY;
    }
    return {};
  }
};

// Side index a direction points through: the angle measured from the last corner, growing toward
// corner 0, 1, ..., divided into equal sectors. Shared by the three grid kinds.
int SideIndexAtDirection(engine::Vector3 direction, GridAxis axis, std::span<const engine::Vector3> vertices,
                         float sectorDegrees);

}  // namespace tilemap
