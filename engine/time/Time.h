#pragma once
#include <cstdint>

namespace engine {

// The world's clocks. Game time advances by the frame time times timeScale; real time ignores
// the scale. The simulation always steps 1/60 s a frame.
struct Clock {
  static constexpr double kFrameSeconds = 1.0 / 60.0;
  double time = 0.0;          // game seconds at the start of this frame
  double unscaledTime = 0.0;  // real seconds at the start of this frame
  double fixedTime = 0.0;     // game seconds of the last fixed step
  double fixedAccumulator = 0.0;
  float deltaTime = 0.f;
  float unscaledDeltaTime = 0.f;
  float timeScale = 1.f;
  double fixedStep = kFrameSeconds;  // accumulated in double so 1/60 s frames give one step each
  float fixedDeltaTime = static_cast<float>(kFrameSeconds);
  std::int64_t frameCount = 0;
  bool inFixedStep = false;
};

// Static access to the current world's clock, in the style game code expects.
class Time {
 public:
  static float deltaTime();           // fixedDeltaTime inside FixedUpdate
  static float unscaledDeltaTime();
  static float time();
  static double timeAsDouble();
  static float unscaledTime();
  static float realtimeSinceStartup() { return unscaledTime(); }
  static float timeScale();
  static void SetTimeScale(float scale);  // negative scales are treated as 0
  static float fixedDeltaTime();
  static std::int64_t frameCount();
};

}  // namespace engine
