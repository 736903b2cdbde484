/*
 * Does the arithmetic of the square grid: direction lookup, distance, the tiles within a range,
 * and conversion between tiles and world points. Tiles keep their two plane coordinates in x and z
 * whatever the axis; only the world conversions look at the axis.
 */
#include "tilemap/Square.h"

#include <cmath>
#include <cstdint>

#include "tilemap/GridTypes.h"
#include "tilemap/PlaneCoords.h"

namespace tilemap {

using engine::Vector3;
using engine::Vector3Int;

int Square::NeighbourIndex(Vector3Int direction) {
  for (int i = 0; i < 4; ++i)
    if (Neighbour[static_cast<std::size_t>(i)] == direction) return i;
  return -1;
}

float Square::Distance(Vector3Int a, Vector3Int b) {
  // Widened before subtracting, so the difference of two far coordinates does not overflow int.
  const std::int64_t dx = a.x - static_cast<std::int64_t>(b.x);
  const std::int64_t dy = a.y - static_cast<std::int64_t>(b.y);
  const std::int64_t dz = a.z - static_cast<std::int64_t>(b.z);
  return static_cast<float>(std::sqrt(static_cast<double>(dx * dx + dy * dy + dz * dz)));
}

std::vector<Vector3Int> Square::Area(Vector3Int origin, float range) {
  std::vector<Vector3Int> result;
  Area(origin, range, result);
  return result;
}

void Square::Area(Vector3Int origin, float range, std::vector<Vector3Int>& out) {
  // Written as a negation so that a NaN range also ends here, with the origin alone.
  if (!(range > 0.f)) {
    out.push_back(origin);
    return;
  }
  // Rounded up to give a bounding square, which the circle test then trims. Range 1.5 gives n = 2
  // and limit 2.25, so squared distances 0, 1 and 2 pass and 4 fails: nine tiles.
  const int n = BoundCoordinate(engine::Mathf::CeilToInt(range));
  const float limit = range * range;
  for (int dx = -n; dx <= n; ++dx) {
    for (int dz = -n; dz <= n; ++dz) {
      const long long sq = static_cast<long long>(dx) * dx + static_cast<long long>(dz) * dz;
      if (static_cast<float>(sq) <= limit) out.push_back({origin.x + dx, origin.y, origin.z + dz});
    }
  }
}

Vector3 Square::ToWorld(Vector3Int square, GridAxis axis, float size) {
  return PlaceInPlane(static_cast<float>(square.x) * size, static_cast<float>(square.z) * size, axis);
}

Vector3Int Square::ToSquare(Vector3 point, GridAxis axis, float size) {
  float m = 0.f, s = 0.f;
  // An unknown axis gives tile (0,0,0).
  if (!ReadPlane(point, axis, m, s)) return {};
  return {BoundCoordinate(engine::Mathf::RoundToInt(m / size)), 0,
          BoundCoordinate(engine::Mathf::RoundToInt(s / size))};
}

}  // namespace tilemap
