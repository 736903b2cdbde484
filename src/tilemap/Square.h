/*
 * Describes square tiles through constant tables and static functions, with no state of its own.
 * The tables share one index order, clockwise with the main axis to the right and the secondary
 * one up, so an index found for a direction also picks the side and its corners. Reordering one
 * table means reordering them all.
 */
#pragma once
#include <array>
#include <span>
#include <vector>

#include "engine/math/Vector3.h"
#include "engine/math/Vector3Int.h"
#include "tilemap/CornerTables.h"
#include "tilemap/GridTypes.h"

namespace tilemap {

// Square tiles at (x, 0, z); side i faces neighbour i.
class Square {
 public:
  static constexpr std::array<engine::Vector3Int, 4> Neighbour{{{0, 0, 1}, {1, 0, 0}, {0, 0, -1}, {-1, 0, 0}}};
  static constexpr engine::Vector3 Eps{0.000001f, 0.000001f, 0.000001f};
  // In side order; opposite sides share an angle.
  static constexpr std::array<float, 4> SideRotation{90.f, 0.f, 90.f, 0.f};
  static constexpr float DistanceBetweenCenters = 1.f;
  // Side i runs from corner i - 1 to corner i, wrapping round: side 0 lies between corners 3 and
  // 0, both at secondary +0.5.
  static constexpr std::array<engine::Vector2, 4> Corners{{{0.5f, 0.5f}, {0.5f, -0.5f}, {-0.5f, -0.5f}, {-0.5f, 0.5f}}};
  static constexpr CornerTables<4> Tables{Corners};
  // These are references into Tables, not copies.
  static constexpr const std::array<engine::Vector3, 4>& VerticesXZ = Tables.VerticesXZ;
  static constexpr const std::array<engine::Vector3, 4>& VerticesXY = Tables.VerticesXY;
  static constexpr const std::array<engine::Vector3, 4>& VerticesZY = Tables.VerticesZY;
  static constexpr const std::array<engine::Vector3, 4>& SideCenterXZ = Tables.SideCenterXZ;
  static constexpr const std::array<engine::Vector3, 4>& SideCenterXY = Tables.SideCenterXY;
  static constexpr const std::array<engine::Vector3, 4>& SideCenterZY = Tables.SideCenterZY;

  static std::span<const engine::Vector3> Vertices(GridAxis axis) { return Tables.Vertices(axis); }
  static std::span<const engine::Vector3> SideCenter(GridAxis axis) { return Tables.SideCenter(axis); }

  static int NeighbourIndex(engine::Vector3Int direction);
  // Adding 3 steps back one corner without going negative: index 0 gives 3. The direction must be
  // an entry of Neighbour, since NeighbourIndex gives -1 for others.
  static int VerticeIndexLeft(engine::Vector3Int direction) { return (NeighbourIndex(direction) + 3) % 4; }
  static int VerticeIndexRight(engine::Vector3Int direction) { return NeighbourIndex(direction); }

  // Straight-line distance, so square ranges are circular.
  static float Distance(engine::Vector3Int a, engine::Vector3Int b);
  static std::vector<engine::Vector3Int> Area(engine::Vector3Int origin, float range);
  // The same tiles appended to `out`, which keeps its storage between calls.
  static void Area(engine::Vector3Int origin, float range, std::vector<engine::Vector3Int>& out);

  static engine::Vector3 ToWorld(engine::Vector3Int square, GridAxis axis, float size);
  // The tile's y is 0 on every axis.
  static engine::Vector3Int ToSquare(engine::Vector3 point, GridAxis axis, float size);
  // Snaps by going to the tile and back, which drops the height off the plane: on XZ with size 2,
  // (3.2, 5, -0.9) becomes tile (2,0,0) and then (4,0,0).
  static engine::Vector3 Center(engine::Vector3 position, GridAxis axis, float size) {
    return ToWorld(ToSquare(position, axis, size), axis, size);
  }
  static int NeighbourTileIndexAtDirection(engine::Vector3 direction, GridAxis axis) {
    return SideIndexAtDirection(direction, axis, Vertices(axis), 90.f);
  }
};

}  // namespace tilemap
