/*
 * Holds hexagon constants and tolerance tests for points against lines and rays in a plane.
 */
#pragma once
#include <cmath>

namespace tilemap {

struct Constants {
  static constexpr float Cos30 = 0.8660254f;
  static constexpr float Cos60 = 0.5f;
  static constexpr float Sqrt3 = 1.7320508f;
};

// 2D tests in a plane, with a fixed tolerance.
struct Geometry {
  static constexpr float Eps = 0.01f;

  static bool IsOnStraightLine(float lineAx, float lineAy, float lineBx, float lineBy, float targetX, float targetY) {
    return std::fabs((lineBy - lineAy) * (targetX - lineAx) - (lineBx - lineAx) * (targetY - lineAy)) < Eps;
  }

  static bool IsOnRay(float originX, float originY, float rayX, float rayY, float targetX, float targetY) {
    // The sign tests drop points behind the origin.
    return (rayX - originX) * (targetX - originX) >= 0.f && (rayY - originY) * (targetY - originY) >= 0.f &&
           std::fabs((rayY - originY) * (targetX - originX) - (rayX - originX) * (targetY - originY)) < Eps;
  }
};

}  // namespace tilemap
