#pragma once
#include <string_view>

namespace engine {
class Animator;
class GameObject;
}  // namespace engine

// The pop-in state that rewards, buttons and counters play.
inline constexpr const char* kUiPopState = "UIamplification";

// Plays the named clip on the object, giving it an animator with that state first when it has
// none. Null (nothing played) without an object or without the clip.
engine::Animator* PlayUiState(engine::GameObject* go, std::string_view state = kUiPopState, bool unscaledTime = false);
