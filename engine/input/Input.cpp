/*
 * Keeps the input state for a frame and answers queries from it. BeginFrame must run before the
 * frame's events are fed in through the setters, because it clears the down and up flags they
 * raise. Held flags and the pointer position carry over between frames.
 */
#include "engine/input/Input.h"

#include <cstring>

namespace engine {

namespace {
const char* kKeyNames[] = {
    "None", "A", "B", "C", "D", "E", "F", "G", "H", "I", "J", "K", "L", "M", "N", "O", "P", "Q", "R", "S",
    "T", "U", "V", "W", "X", "Y", "Z", "Alpha0", "Alpha1", "Alpha2", "Alpha3", "Alpha4", "Alpha5", "Alpha6",
    "Alpha7", "Alpha8", "Alpha9", "Space", "Return", "KeypadEnter", "Escape", "Backspace", "Tab",
    "LeftArrow", "RightArrow", "UpArrow", "DownArrow"};
// Names are looked up by enum value, so the table must follow KeyCode's order; this checks only
// the length.
static_assert(sizeof(kKeyNames) / sizeof(kKeyNames[0]) == static_cast<int>(KeyCode::Count));

int Idx(KeyCode k) { return static_cast<int>(k); }
bool ValidButton(int b) { return b >= 0 && b < 3; }
}  // namespace

KeyCode KeyFromName(const std::string& name) {
  // Starts at 1 because "None" and unknown names both end in KeyCode::None.
  for (int i = 1; i < static_cast<int>(KeyCode::Count); ++i)
    if (name == kKeyNames[i]) return static_cast<KeyCode>(i);
  return KeyCode::None;
}

const char* KeyName(KeyCode key) {
  int i = Idx(key);
  return i >= 0 && i < Idx(KeyCode::Count) ? kKeyNames[i] : "None";
}

Input::State& Input::S() {
  static State s;
  return s;
}

Vector2 Input::mousePosition() { return S().pointer; }
Vector2 Input::mouseDelta() { return S().delta; }
bool Input::GetMouseButton(int b) { return ValidButton(b) && S().held[b]; }
bool Input::GetMouseButtonDown(int b) { return ValidButton(b) && S().down[b]; }
bool Input::GetMouseButtonUp(int b) { return ValidButton(b) && S().up[b]; }
bool Input::GetKey(KeyCode k) { return S().keyHeld[Idx(k)]; }
bool Input::GetKeyDown(KeyCode k) { return S().keyDown[Idx(k)]; }
bool Input::GetKeyUp(KeyCode k) { return S().keyUp[Idx(k)]; }
int Input::touchCount() { return S().held[0] ? 1 : 0; }
float Input::scrollDelta() { return S().scroll; }

void Input::BeginFrame() {
  State& s = S();
  s.down.fill(false);
  s.up.fill(false);
  s.keyDown.fill(false);
  s.keyUp.fill(false);
  s.scroll = 0.f;
  // Fixes the start point for the frame's delta: moves from x 10 to 14 and then 19 give 9, not 5.
  s.lastPointer = s.pointer;
  s.delta = {};
}

void Input::SetPointer(Vector2 p) {
  State& s = S();
  s.pointer = p;
  s.delta = s.pointer - s.lastPointer;
}

void Input::SetButton(int b, bool down) {
  if (!ValidButton(b)) return;
  State& s = S();
  // Only a change raises a flag, so a repeated press is ignored. A press and release within one
  // frame leaves both down and up set, with held false.
  if (down && !s.held[b]) s.down[b] = true;
  if (!down && s.held[b]) s.up[b] = true;
  s.held[b] = down;
}

void Input::SetKey(KeyCode k, bool down) {
  if (k == KeyCode::None) return;
  State& s = S();
  int i = Idx(k);
  if (down && !s.keyHeld[i]) s.keyDown[i] = true;
  if (!down && s.keyHeld[i]) s.keyUp[i] = true;
  s.keyHeld[i] = down;
}

void Input::AddScroll(float d) { S().scroll += d; }

// Held buttons and keys are dropped without raising their up flags.
void Input::Reset() { S() = State{}; }

}  // namespace engine
