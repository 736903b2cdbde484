#pragma once
#include "tilemap/HexShape.h"

namespace tilemap {

// Hexagons with a flat top: side i faces neighbour i.
inline constexpr HexOrientation kHexFlat{
    {1.5f, 0.f, 0.8660254f, 1.7320508f, 0.6666667f, 0.f, -0.3333333f, 0.57735026f},
    {{{0.5f, 0.8660254f}, {1.f, 0.f}, {0.5f, -0.8660254f}, {-0.5f, -0.8660254f}, {-1.f, 0.f}, {-0.5f, 0.8660254f}}},
    5,
    0};
using HexFlat = HexShape<kHexFlat>;

}  // namespace tilemap
