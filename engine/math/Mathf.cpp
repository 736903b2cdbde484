/*
 * Stateless float helpers: thin wrappers over the standard library, then clamping, wrapping,
 * easing and curves built from one another. The conversions to int differ only in the rounding
 * done before ToInt.
 */
#include "engine/math/Mathf.h"

#include <climits>
#include <cmath>

namespace engine {

namespace {
// A float outside int range (or NaN) would be undefined behaviour to convert; saturate instead.
int ToInt(float v) {
  if (std::isnan(v)) return 0;
  // 2147483648 is exact as a float while INT_MAX is not, hence >= here; -2147483648 is a valid
  // int, hence the plain < below.
  if (v >= 2147483648.f) return INT_MAX;
  if (v < -2147483648.f) return INT_MIN;
  return static_cast<int>(v);
}
}  // namespace

float Mathf::Sqrt(float v) { return std::sqrt(v); }
float Mathf::Pow(float b, float e) { return std::pow(b, e); }
float Mathf::Sin(float rad) { return std::sin(rad); }
float Mathf::Cos(float rad) { return std::cos(rad); }
float Mathf::Atan2(float y, float x) { return std::atan2(y, x); }
float Mathf::Floor(float v) { return std::floor(v); }
float Mathf::Ceil(float v) { return std::ceil(v); }
// nearbyint follows the current rounding mode, which is round-half-to-even by default.
float Mathf::Round(float v) { return std::nearbyint(v); }
int Mathf::RoundToInt(float v) { return ToInt(std::nearbyint(v)); }
int Mathf::FloorToInt(float v) { return ToInt(std::floor(v)); }
int Mathf::CeilToInt(float v) { return ToInt(std::ceil(v)); }
int Mathf::TruncToInt(float v) { return ToInt(v); }

// NaN fails both comparisons and is returned unchanged.
float Mathf::Clamp(float v, float min, float max) {
  if (v < min) return min;
  if (v > max) return min > max ? min : max;
  return v;
}

int Mathf::Clamp(int v, int min, int max) {
  if (v < min) return min;
  if (v > max) return min > max ? min : max;
  return v;
}

float Mathf::InverseLerp(float a, float b, float v) {
  if (a == b) return 0.f;
  return Clamp01((v - a) / (b - a));
}

float Mathf::MoveTowards(float current, float target, float maxDelta) {
  // Snapping prevents overshoot: 9 towards 10 by 3 gives 10, not 12.
  if (Abs(target - current) <= maxDelta) return target;
  return current + Sign(target - current) * maxDelta;
}

bool Mathf::Approximately(float a, float b) {
  // The tolerance is relative, about 0.001 near 1000. The Epsilon term keeps it above zero, so
  // that two zeros pass the strict comparison.
  return Abs(b - a) < Max(1e-6f * Max(Abs(a), Abs(b)), Epsilon * 8.f);
}

float Mathf::Repeat(float t, float length) {
  // Floor also wraps negative input upwards: t = -1 with length 3 gives 2. Clamp catches rounding
  // just outside the range.
  return Clamp(t - Floor(t / length) * length, 0.f, length);
}

float Mathf::PingPong(float t, float length) {
  // One period is up and back: t = 5 with length 3 gives 3 - |5 - 3| = 1.
  t = Repeat(t, length * 2.f);
  return length - Abs(t - length);
}

float Mathf::SmoothStep(float from, float to, float t) {
  t = Clamp01(t);
  t = -2.f * t * t * t + 3.f * t * t;
  return to * t + from * (1.f - t);
}

Vector2 Mathf::Bezier(Vector2 p0, Vector2 p1, Vector2 p2, Vector2 p3, float t) {
  float u = 1.f - t;
  // The four weights sum to 1, giving p0 at t = 0 and p3 at t = 1; t is not clamped.
  return p0 * (u * u * u) + p1 * (3.f * u * u * t) + p2 * (3.f * u * t * t) + p3 * (t * t * t);
}

Vector3 Mathf::Bezier(Vector3 p0, Vector3 p1, Vector3 p2, Vector3 p3, float t) {
  float u = 1.f - t;
  return p0 * (u * u * u) + p1 * (3.f * u * u * t) + p2 * (3.f * u * t * t) + p3 * (t * t * t);
}

}  // namespace engine
