/*
 * Finds the side of a cell that a direction points through. The direction is flattened into the
 * grid's plane, its unsigned angle from the last corner is widened to a full turn by the sign of
 * t, and the result is divided into sectors. No vertices, an unknown axis or a zero direction all
 * give side 0.
 */
#include "tilemap/CornerTables.h"

#include <algorithm>
#include <cmath>

namespace tilemap {

namespace {
constexpr float kRad2Deg = 57.29578f;

float UnsignedAngle(engine::Vector3 a, engine::Vector3 b) {
  float lengths = a.magnitude() * b.magnitude();
  if (lengths < 1e-15f) return 0.f;
  // Rounding can push the ratio just past 1, where acos returns NaN and the later conversion to
  // int would be undefined.
  float cosine = std::clamp(engine::Vector3::Dot(a, b) / lengths, -1.f, 1.f);
  return static_cast<float>(std::acos(static_cast<double>(cosine))) * kRad2Deg;
}
}  // namespace

int SideIndexAtDirection(engine::Vector3 d, GridAxis axis, std::span<const engine::Vector3> vertices,
                         float sectorDegrees) {
  if (vertices.empty()) return 0;
  float t = 0.f;
  const engine::Vector3 c = vertices.back();
  switch (axis) {
    case GridAxis::XZ: d.y = 0.f; t = c.z * d.x - c.x * d.z; break;
    case GridAxis::XY: d.z = 0.f; t = c.y * d.x - c.x * d.y; break;
    case GridAxis::ZY: d.x = 0.f; t = c.y * d.z - c.z * d.y; break;
    default: return 0;
  }
  float a = UnsignedAngle(c, d);
  // On XZ with four corners, the last at (-1, 0, 1), and 90 degree sectors, direction (0, 0, 1)
  // measures 45 and gives side 0. Direction (-1, 0, 0) also measures 45, but t is negative, so it
  // becomes 315 and side 3.
  if (t < 0.f) a = 360.f - a;
  int index = static_cast<int>(std::floor(a / sectorDegrees));
  // A hair short of a full turn rounds to 360 in float; that is side 0 again, not one past the end.
  int count = static_cast<int>(vertices.size());
  if (index >= count) index -= count;
  return index;
}

}  // namespace tilemap
