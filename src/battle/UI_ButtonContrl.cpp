#include "battle/UI_ButtonContrl.h"

#include "battle/BattleManager.h"
#include "battle/BattleManagerLink.h"
#include "core/GameLog.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"

void UI_ButtonContrl::Awake() {
  if (auto* button = gameObject()->GetComponent<engine::Button>()) button->onClick.Subscribe(this, [this] { ChangeScene(); });
}

void UI_ButtonContrl::PlayClickSound() {
  if (BattleManager* manager = BattleManager::Instance.get()) manager->Context()->PlaySound("NormalButton");
}

void UI_ButtonContrl::ChangeScene() {
  PlayClickSound();
  if (!engine::World::Current().scenes().Has(TargetScene)) {
    GameLog("没有场景 " + TargetScene);
    return;
  }
  engine::LoadScene(TargetScene);
}
