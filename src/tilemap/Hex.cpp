/*
 * Does the cube-coordinate work shared by both hexagon orientations: areas, rounding to a cell,
 * neighbour lookup and conversion to and from a grid plane. HexShape supplies the layout constants
 * and feeds HexToFractional's result into HexNearest to find the cell under a point.
 */
#include "tilemap/Hex.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "tilemap/GridTypes.h"
#include "tilemap/PlaneCoords.h"

namespace tilemap {

using engine::Mathf;
using engine::Vector3;
using engine::Vector3Int;

std::vector<Vector3Int> Hex::Area(Vector3Int origin, float range) {
  std::vector<Vector3Int> result;
  Area(origin, range, result);
  return result;
}

void Hex::Area(Vector3Int origin, float range, std::vector<Vector3Int>& out) {
  // Written as a negation so that NaN also ends here, with the origin alone.
  if (!(range > 0.f)) {
    out.push_back(origin);
    return;
  }
  const int n = BoundCoordinate(Mathf::FloorToInt(range));
  // A hexagon of radius n has 3n(n + 1) + 1 tiles, 19 for n = 2. The cap keeps this int product
  // from overflowing.
  if (n <= 4096) out.reserve(out.size() + static_cast<std::size_t>(3 * n * (n + 1) + 1));
  for (int dx = -n; dx <= n; ++dx) {
    // The bounds keep dz within -n..n too: for n = 2 and dx = 1, dy runs from -2 to 1 and dz from
    // 1 to -2.
    const int lo = std::max(-n, -dx - n);
    const int hi = std::min(n, n - dx);
    for (int dy = lo; dy <= hi; ++dy) out.push_back(origin + Vector3Int{dx, dy, -dx - dy});
  }
}

// Rounding the parts separately can break x + y + z = 0, so the part with the largest error is
// rebuilt from the other two: (0.4, 0.4, -0.8) rounds to (0, 0, -1) and becomes (0, 1, -1).
Vector3Int Hex::HexNearest(Vector3 point) {
  const float rx = Mathf::Round(point.x);
  const float ry = Mathf::Round(point.y);
  const float rz = Mathf::Round(point.z);
  const float ex = std::fabs(rx - point.x);
  const float ey = std::fabs(ry - point.y);
  const float ez = std::fabs(rz - point.z);
  int x = BoundCoordinate(Mathf::TruncToInt(rx));
  int y = BoundCoordinate(Mathf::TruncToInt(ry));
  int z = BoundCoordinate(Mathf::TruncToInt(rz));
  // Strict comparisons: on equal differences y is rebuilt before x, z before y.
  if (ex > ey && ex > ez) {
    x = -y - z;
  } else if (ey > ez) {
    y = -x - z;
  } else {
    z = -x - y;
  }
  return {x, y, z};
}

int Hex::NeighbourIndex(Vector3Int direction) {
  for (int i = 0; i < 6; ++i)
    if (Neighbour[static_cast<std::size_t>(i)] == direction) return i;
  return -1;
}

namespace detail {

Vector3 HexToWorld(const HexLayout& l, Vector3Int hex, GridAxis axis, float size) {
  const float x = static_cast<float>(hex.x);
  const float y = static_cast<float>(hex.y);
  const float m = (l.w11 * x + l.w12 * y) * size;
  const float s = (l.w21 * x + l.w22 * y) * size;
  return PlaceInPlane(m, s, axis);
}

Vector3 HexToFractional(const HexLayout& l, Vector3 point, GridAxis axis, float size) {
  float m = 0.f, s = 0.f;
  if (!ReadPlane(point, axis, m, s)) return {};
  const float fx = (l.b11 * m + l.b12 * s) / size;
  const float fy = (l.b21 * m + l.b22 * s) / size;
  return {fx, fy, -fx - fy};
}

}  // namespace detail
}  // namespace tilemap
