#pragma once
#include "engine/math/Mathf.h"

namespace tilemap {

enum class GridAxis : int { XZ = 0, XY = 1, ZY = 2 };
enum class GridType : int { Square = 0, HexFlat = 1, HexPointy = 2 };
enum class RotationType : int { LookAt = 0, Flip = 1 };

// Tile coordinates made from floats stay within 2^29 either way, so sums of three stay inside int.
inline int BoundCoordinate(int v) {
  constexpr int kLimit = 536870912;  // 2^29
  return engine::Mathf::Clamp(v, -kLimit, kLimit);
}

}  // namespace tilemap
