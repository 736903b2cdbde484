#include "battle/StandInScreen.h"

#include "battle/BattleManager.h"

#include "core/GameLog.h"
#include "engine/core/GameObject.h"

void StandInScreen::Open(UI_CLOSE_EVENT closeEvent) {
  Opens.push_back(closeEvent);
  Calls.push_back(Name);
  SetCloseData(closeEvent);
  gameObject()->SetActive(true);
  GameLog("打开 " + Name);
}

void StandInScreen::GetData(const std::vector<RewardData>& rewards) {
  Rewards = rewards;
  BattleManager* manager = BattleManager::Instance.get();
  if (!manager) return;
  for (const RewardData& r : rewards) {
    if (r.type == REWARD::金币) manager->GetGold(r.number);
    else if (r.type == REWARD::经验值) BattleManager::Exp.SetValue(BattleManager::Exp.Value() + r.number);
  }
  manager->BattleResult = BattleManager::GameType == GAME_TYPE::WIN ? 0 : LossChoice;
  manager->GetRewardEnd();
}

void StandInScreen::GetRewardAction() {
  ++RewardActions;
  // No items of its own are left: the panel ends.
  if (BattleManager* manager = BattleManager::Instance.get()) manager->GetRewardEnd();
}
