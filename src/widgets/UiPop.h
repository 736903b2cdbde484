#pragma once
#include <string_view>

namespace engine {
class Animator;
class GameObject;
class Transform;
}  // namespace engine

// The pop-in state that rewards, buttons and counters play.
inline constexpr const char* kUiPopState = "UIamplification";

// Plays the named clip on the object, giving it an animator with that state first when it has
// none. Null (nothing played) without an object or without the clip.
engine::Animator* PlayUiState(engine::GameObject* go, std::string_view state = kUiPopState, bool unscaledTime = false);
// The same animator and state made ready without playing, for a target that only pops later.
engine::Animator* PrepareUiState(engine::GameObject* go, std::string_view state = kUiPopState,
                                 bool unscaledTime = false);

// A shown bar item's pop when what it stands for is gained: a short swell and back, on unscaled
// time; a pop already under way is taken over.
void PopPunch(engine::Transform& item);
