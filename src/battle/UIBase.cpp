/*
 * Hides a closing screen and hands control back to the battle manager by the recorded close event.
 */
#include "battle/UIBase.h"

#include "battle/BattleManager.h"
#include "engine/core/GameObject.h"

void UIBase::UICloseEvent() {
  // Hiding comes first because the manager's call may open this same screen again.
  gameObject()->SetActive(false);
  BattleManager* manager = BattleManager::Instance.get();
  switch (UICloseData.CloseEvent) {
    case UI_CLOSE_EVENT::无行动:
      return;
    case UI_CLOSE_EVENT::击败Boss对话结束:
      if (manager) manager->IEBattleEnd();
      return;
    case UI_CLOSE_EVENT::回到战斗结算:
      if (manager) manager->BackToRewardPanel();
      return;
    default:
      if (manager) manager->executeEvent();
      return;
  }
}
