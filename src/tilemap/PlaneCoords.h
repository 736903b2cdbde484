#pragma once
#include "engine/math/Vector3.h"
#include "tilemap/GridTypes.h"

namespace tilemap {

// Plane coordinates (main, secondary) placed in the world; zero for an unknown axis.
constexpr engine::Vector3 PlaceInPlane(float m, float s, GridAxis axis) {
  switch (axis) {
    case GridAxis::XZ: return {m, 0.f, s};
    case GridAxis::XY: return {m, s, 0.f};
    case GridAxis::ZY: return {0.f, s, m};
  }
  return {};
}

// Reads (main, secondary) of a world point; false for an unknown axis.
constexpr bool ReadPlane(engine::Vector3 p, GridAxis axis, float& m, float& s) {
  switch (axis) {
    case GridAxis::XZ: m = p.x; s = p.z; return true;
    case GridAxis::XY: m = p.x; s = p.y; return true;
    case GridAxis::ZY: m = p.z; s = p.y; return true;
  }
  return false;
}

constexpr bool IsKnownAxis(GridAxis axis) {
  return axis == GridAxis::XZ || axis == GridAxis::XY || axis == GridAxis::ZY;
}

}  // namespace tilemap
