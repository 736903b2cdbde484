/*
 * Maps linear progress to eased progress with one formula per curve. Both ends are answered before
 * the switch, so 0 and 1 come out exact, whatever rounding the formulas bring.
 */
#include "engine/anim/Ease.h"

#include "engine/math/Mathf.h"

namespace engine {

float Evaluate(Ease ease, float t) {
  if (t <= 0.f) return 0.f;
  if (t >= 1.f) return 1.f;
  switch (ease) {
    case Ease::Linear: return t;
    case Ease::InQuad: return t * t;
    case Ease::OutQuad: return t * (2.f - t);
    // The second half mirrors the first, and they meet at 0.5.
    case Ease::InOutQuad: return t < 0.5f ? 2.f * t * t : 1.f - 2.f * (1.f - t) * (1.f - t);
    case Ease::InCubic: return t * t * t;
    case Ease::OutCubic: {
      float u = 1.f - t;
      return 1.f - u * u * u;
    }
    case Ease::InOutCubic: {
      if (t < 0.5f) return 4.f * t * t * t;
      float u = 1.f - t;
      return 1.f - 4.f * u * u * u;
    }
    case Ease::InSine: return 1.f - Mathf::Cos(t * Mathf::PI * 0.5f);
    case Ease::OutSine: return Mathf::Sin(t * Mathf::PI * 0.5f);
    case Ease::InOutSine: return 0.5f * (1.f - Mathf::Cos(t * Mathf::PI));
    case Ease::OutBack: {
      // The usual overshoot of about 10 %.
      constexpr float c1 = 1.70158f;
      constexpr float c3 = c1 + 1.f;
      // u runs from -1 to 0. At -1 the terms give 1 - 2.70158 + 1.70158 = 0; nearer 0 the sum
      // passes 1 before settling, so callers must accept results above 1.
      float u = t - 1.f;
      return 1.f + c3 * u * u * u + c1 * u * u;
    }
  }
  return t;
}

}  // namespace engine
