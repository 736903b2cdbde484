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

namespace {
const char* RewardName(REWARD type) {
  switch (type) {
    case REWARD::经验值: return "经验值";
    case REWARD::金币: return "金币";
    case REWARD::随机卡牌: return "随机卡牌";
    case REWARD::随机圣物: return "随机圣物";
    case REWARD::随机消耗品: return "随机消耗品";
    case REWARD::复制随从: return "复制随从";
    case REWARD::钻石: return "钻石";
    case REWARD::影子祝福: return "影子祝福";
    case REWARD::贪婪药剂: return "贪婪药剂";
  }
  return "?";
}
}  // namespace

void StandInScreen::GetData(const std::vector<RewardData>& rewards) {
  Rewards = rewards;
  // What the panel would show, for whoever watches the log.
  std::string shown = Name + " 奖励:";
  for (const RewardData& r : rewards) shown += std::string(" ") + RewardName(r.type) + " " + std::to_string(r.number);
  GameLog(shown);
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
