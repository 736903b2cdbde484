/*
 * Hides the caption's object when its Animator raises "Hide"; the hookup is tried in Awake and, if
 * that found no Animator, again in Start.
 */
#include "battle/StageText.h"

#include "core/GameLog.h"
#include "engine/anim/Animator.h"
#include "engine/anim/UIMotion.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"

void StageText::Awake() { Bind(); }

void StageText::Start() {
  // The bound_ test keeps a second "Hide" handler off the same Animator.
  if (!bound_ && !Bind()) GameLog("横幅 " + name() + " 没有动画，不会自己隐藏");
}

bool StageText::Bind() {
  auto* animator = GetComponent<engine::Animator>();
  if (!animator) return false;
  // The clip fades the label itself.
  if (!animator->alphaSetter)
    if (auto* label = GetComponent<engine::Text>()) animator->alphaSetter = engine::AlphaSetter(label);
  animator->OnEvent("Hide", [this] { Hide(); });
  bound_ = true;
  return true;
}

void StageText::Hide() { gameObject()->SetActive(false); }
