#pragma once
#include "tilemap/HexShape.h"

namespace tilemap {

// Hexagons with a pointed top: neighbour i lies beyond side i + 1 (mod 6).
inline constexpr HexOrientation kHexPointy{
    {1.7320508f, 0.8660254f, 0.f, 1.5f, 0.57735026f, -0.3333333f, 0.f, 0.6666667f},
    {{{0.f, 1.f}, {0.8660254f, 0.5f}, {0.8660254f, -0.5f}, {0.f, -1.f}, {-0.8660254f, -0.5f}, {-0.8660254f, 0.5f}}},
    0,
    1};
using HexPointy = HexShape<kHexPointy>;

}  // namespace tilemap
