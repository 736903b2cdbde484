#pragma once
#include <array>
#include <cstdint>
#include <string>

#include "engine/math/Vector2.h"

namespace engine {

enum class KeyCode : int {
  None = 0,
  A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
  Alpha0, Alpha1, Alpha2, Alpha3, Alpha4, Alpha5, Alpha6, Alpha7, Alpha8, Alpha9,
  Space, Return, KeypadEnter, Escape, Backspace, Tab,
  LeftArrow, RightArrow, UpArrow, DownArrow,
  Count
};

// Name as used in input scripts ("Space", "KeypadEnter", "A"); None when unknown.
KeyCode KeyFromName(const std::string& name);
const char* KeyName(KeyCode key);

// Pointer and key state for the current frame. Positions are screen pixels with the origin at
// the bottom left of the 1280x720 reference screen (the window is letterboxed onto it).
// Mouse button 0 and the primary touch both drive the pointer.
class Input {
 public:
  static Vector2 mousePosition();
  static Vector2 mouseDelta();
  static bool GetMouseButton(int button);
  static bool GetMouseButtonDown(int button);
  static bool GetMouseButtonUp(int button);
  static bool GetKey(KeyCode key);
  static bool GetKeyDown(KeyCode key);
  static bool GetKeyUp(KeyCode key);
  static int touchCount();
  static float scrollDelta();

  // Feeding the state: the window or a script calls these during input collection.
  static void BeginFrame();  // clears "this frame" flags
  static void SetPointer(Vector2 screenPos);
  static void SetButton(int button, bool down);
  static void SetKey(KeyCode key, bool down);
  static void AddScroll(float delta);
  static void Reset();  // everything up, pointer at the origin (tests)

 private:
  struct State {
    Vector2 pointer, lastPointer, delta;
    std::array<bool, 3> held{}, down{}, up{};
    std::array<bool, static_cast<int>(KeyCode::Count)> keyHeld{}, keyDown{}, keyUp{};
    float scroll = 0.f;
  };
  static State& S();
};

}  // namespace engine
