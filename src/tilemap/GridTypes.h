#pragma once

namespace tilemap {

enum class GridAxis : int { XZ = 0, XY = 1, ZY = 2 };
enum class GridType : int { Square = 0, HexFlat = 1, HexPointy = 2 };
enum class RotationType : int { LookAt = 0, Flip = 1 };

}  // namespace tilemap
