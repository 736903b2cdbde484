/*
 * Ties a button's click to a scene change: ChangeScene plays the sound chosen by the virtual
 * ClickSound, then loads TargetScene.
 */
#include "battle/UI_ButtonContrl.h"

#include "core/GameLog.h"
#include "core/SystemPlaySE.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"

void UI_ButtonContrl::Awake() {
  if (auto* button = gameObject()->GetComponent<engine::Button>()) button->onClick.Subscribe(this, [this] { ChangeScene(); });
}

// Through the game's sound player, so scenes without a battle click too.
void UI_ButtonContrl::PlayClickSound() { SystemPlaySE::PlayAny(ClickSound()); }

void UI_ButtonContrl::ChangeScene() {
  PlayClickSound();
  // The click has already sounded by now; an unknown scene name is logged and nothing is loaded.
  if (!engine::World::Current().scenes().Has(TargetScene)) {
    GameLog("没有场景 " + TargetScene);
    return;
  }
  engine::LoadScene(TargetScene);
}
