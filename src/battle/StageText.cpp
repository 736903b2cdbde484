#include "battle/StageText.h"

#include "core/GameLog.h"
#include "engine/anim/Animator.h"
#include "engine/anim/UIMotion.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"

void StageText::Awake() {
  auto* animator = GetComponent<engine::Animator>();
  if (!animator) {
    GameLog("横幅 " + name() + " 没有动画，不会自己隐藏");
    return;
  }
  // The clip fades the label itself.
  if (!animator->alphaSetter)
    if (auto* label = GetComponent<engine::Text>()) animator->alphaSetter = engine::AlphaSetter(label);
  animator->OnEvent("Hide", [this] { Hide(); });
}

void StageText::Hide() { gameObject()->SetActive(false); }
