#pragma once

namespace engine {

// The screen the game sees. The window is letterboxed onto the 1280x720 reference screen, so this
// is the reference size unless a test (or a platform with another surface) sets it.
class Screen {
 public:
  static int width() { return S().width; }
  static int height() { return S().height; }
  static void SetSize(int w, int h) {
    S().width = w > 0 ? w : 1;
    S().height = h > 0 ? h : 1;
  }
  // Kept for game code that asks for a rate; the simulation always steps 1/60 s.
  static int targetFrameRate() { return S().frameRate; }
  static void SetTargetFrameRate(int fps) { S().frameRate = fps; }

 private:
  struct State {
    int width = 1280, height = 720, frameRate = 60;
  };
  static State& S() {
    static State s;
    return s;
  }
};

}  // namespace engine
