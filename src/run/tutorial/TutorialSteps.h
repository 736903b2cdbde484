#pragma once
#include <optional>
#include <string_view>
#include <vector>

#include "core/PlayerRecords.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector2.h"
#include "run/tutorial/TutorialFingerContrl.h"

// What the tutorials' steps share: the hand, their texts and their done flags. A missing hand,
// target or text is logged under `what` and skipped; the step still counts.
namespace tutorial_steps {

// s: the screen's scale against the reference height, for offsets given in reference pixels.
float Scale();

// The screen position of an object (its pivot).
engine::Vector2 ScreenPos(const engine::GameObject& target);

// Shows the hand standing on the target.
void ShowFingerOn(TutorialFingerContrl* finger, const engine::GameObject* target, std::string_view what);
void HideFinger(TutorialFingerContrl* finger);

// Hides every text, then shows entry i at the screen position (without one, where it stands).
void ShowText(const std::vector<engine::Ref<engine::GameObject>>& texts, int i, std::optional<engine::Vector2> at,
              std::string_view what);
void HideText(const std::vector<engine::Ref<engine::GameObject>>& texts, int i);

// Sets the first-visit flag of the global progress and saves it.
void SaveFlag(bool PlayerGlobalData::*flag, std::string_view what);

}  // namespace tutorial_steps
