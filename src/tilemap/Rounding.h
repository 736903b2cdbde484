#pragma once
#include <cfenv>
#include <cmath>

namespace tilemap {

// Nearest integer, an exact half going to the even one (0.5 -> 0, 1.5 -> 2, -2.5 -> -2).
// nearbyint follows the current rounding mode, which the game never changes from to-nearest.
inline float RoundHalfEven(float v) { return std::nearbyint(v); }

// Float to int without undefined behaviour: NaN gives 0, far values saturate. The bound keeps
// sums of three coordinates inside int.
inline int ToIntSaturated(float v) {
  constexpr float kLimit = 536870912.f;  // 2^29
  if (!(v == v)) return 0;
  if (v >= kLimit) return 536870912;
  if (v <= -kLimit) return -536870912;
  return static_cast<int>(v);
}

}  // namespace tilemap
