/*
 * Plays UI pops in two ways: a named clip run by an Animator, or a pair of scale tweens.
 * PlayUiState relies on PrepareUiState, which adds a state just when it is missing, so repeated
 * calls reuse it.
 */
#include "widgets/UiPop.h"

#include <string>

#include "engine/anim/Animator.h"
#include "engine/anim/Tween.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

engine::Animator* PrepareUiState(engine::GameObject* go, std::string_view state, bool unscaledTime) {
  if (!go) return nullptr;
  auto* animator = go->GetComponent<engine::Animator>();
  if (!animator) {
    auto clip = engine::AnimationClip::Load(state);
    if (!clip) return nullptr;
    animator = go->AddComponent<engine::Animator>();
    // Applies to an animator created here; one already on the object keeps its own time setting.
    animator->useUnscaledTime = unscaledTime;
  }
  if (!animator->HasState(state)) {
    auto clip = engine::AnimationClip::Load(state);
    if (!clip) return nullptr;
    animator->AddState(std::string(state), clip);
  }
  return animator;
}

engine::Animator* PlayUiState(engine::GameObject* go, std::string_view state, bool unscaledTime) {
  engine::Animator* animator = PrepareUiState(go, state, unscaledTime);
  if (!animator) return nullptr;
  animator->SetEnabled(true);
  animator->Play(state);
  return animator;
}

void PopPunch(engine::Transform& item) {
  constexpr float kSwell = 1.25f;
  constexpr float kSeconds = 0.12f;
  engine::Transform* t = &item;
  engine::Tween::Scale(t, kSwell, kSeconds).SetUpdate(true).SetTarget(t->gameObject());
  // The delay equals the swell's length, so shrinking starts at 0.12 s and ends at 0.24 s, at
  // scale 1 whatever the item had before.
  engine::Tween::Scale(t, 1.f, kSeconds).SetDelay(kSeconds).SetUpdate(true).SetTarget(t->gameObject());
}
