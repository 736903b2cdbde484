#pragma once
#include <limits>

#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace engine {

// Scalar helpers with the game engine's usual semantics, all in single precision.
struct Mathf {
  static constexpr float PI = 3.14159265358979323846f;
  static constexpr float Deg2Rad = PI / 180.f;
  static constexpr float Rad2Deg = 180.f / PI;
  // Smallest positive (denormal) float, as the original engine defines it.
  static constexpr float Epsilon = std::numeric_limits<float>::denorm_min();
  static constexpr float Infinity = std::numeric_limits<float>::infinity();

  static float Abs(float v) { return v < 0.f ? -v : v; }
  static int Abs(int v) { return v < 0 ? -v : v; }
  static float Min(float a, float b) { return a < b ? a : b; }
  static int Min(int a, int b) { return a < b ? a : b; }
  static float Max(float a, float b) { return a > b ? a : b; }
  static int Max(int a, int b) { return a > b ? a : b; }
  // 1 for zero (and for positive values), -1 for negative ones.
  static float Sign(float v) { return v >= 0.f ? 1.f : -1.f; }

  static float Sqrt(float v);
  static float Pow(float b, float e);
  static float Sin(float rad);
  static float Cos(float rad);
  static float Atan2(float y, float x);
  static float Floor(float v);
  static float Ceil(float v);
  // Halves go to the even neighbour (0.5 -> 0, 1.5 -> 2, -2.5 -> -2).
  static float Round(float v);
  static int RoundToInt(float v);
  static int FloorToInt(float v);
  static int CeilToInt(float v);
  // Towards zero, like a C cast: the game's float-to-int conversions truncate.
  static int TruncToInt(float v);

  // When min > max the result is min (checked first), so a bad range never yields a value past min.
  static float Clamp(float v, float min, float max);
  static int Clamp(int v, int min, int max);
  static float Clamp01(float v) { return Clamp(v, 0.f, 1.f); }

  static float Lerp(float a, float b, float t) { return a + (b - a) * Clamp01(t); }
  static float LerpUnclamped(float a, float b, float t) { return a + (b - a) * t; }
  // 0 when a == b.
  static float InverseLerp(float a, float b, float v);
  static float MoveTowards(float current, float target, float maxDelta);
  static bool Approximately(float a, float b);
  // Loops t into [0, length).
  static float Repeat(float t, float length);
  static float PingPong(float t, float length);
  static float SmoothStep(float from, float to, float t);

  // Cubic Bézier through control points p0..p3.
  static Vector2 Bezier(Vector2 p0, Vector2 p1, Vector2 p2, Vector2 p3, float t);
  static Vector3 Bezier(Vector3 p0, Vector3 p1, Vector3 p2, Vector3 p3, float t);
};

}  // namespace engine
