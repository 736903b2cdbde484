#include "battle/StandInScreen.h"

#include "battle/BattleManager.h"

#include "core/GameLog.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "battle/StandInUI.h"
#include "core/GlobalCard.h"

void StandInScreen::Open(UI_CLOSE_EVENT closeEvent) {
  Opens.push_back(closeEvent);
  Calls.push_back(Name);
  RewardsPending = false;
  SetCloseData(closeEvent);
  gameObject()->SetActive(true);
  BattleManager* manager = BattleManager::Instance.get();
  if (manager && manager->dialogueContrl.component() == this) {
    GameLog("打开 " + Name + " " + DialogueLibConfig);
    // Nothing to say: the step is over at once.
    if (DialogueLibConfig.empty()) {
      UICloseEvent();
      return;
    }
  } else {
    GameLog("打开 " + Name);
  }
  ShowPanel("继续", [this] { Continue(); });
}

void StandInScreen::Continue() {
  if (RewardsPending) {
    TakeRewards();
    return;
  }
  BattleManager* manager = BattleManager::Instance.get();
  if (manager && manager->ShopUI.component() == this) {
    // Leaving a shop queues the next map visit, as its own leave button will.
    manager->addEvent(SYS_EVENT_TYPE::ENTER_NEXT_ROOM);
  } else if (manager && manager->SelectUnknownRoomUI.component() == this) {
    // Until the chooser exists an unknown room ends as an event room does: stamped, a card
    // offer, then the next map visit.
    if (IRunMap* map = manager->MapUI.get()) map->StampCurrentRoom(0);
    manager->addEvent(SYS_EVENT_TYPE::GET_RANDOM_CARD);
    manager->addEvent(SYS_EVENT_TYPE::ENTER_NEXT_ROOM);
  }
  UICloseEvent();
}

void StandInScreen::Set(bool isEnd) {
  IsEnd = isEnd;
  Calls.push_back(Name);
  gameObject()->SetActive(true);
  GameLog(std::string("打开 ") + Name + (isEnd ? " 结束" : " 下一层"));
  ShowPanel(isEnd ? "结束" : "下一层", [this] {
    gameObject()->SetActive(false);
    BattleManager* manager = BattleManager::Instance.get();
    if (!manager) return;
    if (IsEnd) manager->UnlockAndBack();
    else manager->GoTowerNextArea();
  });
}

void StandInScreen::ShowPanel(const std::string& buttonLabel, std::function<void()> action) {
  if (!panel_) {
    engine::GameObject* root = standin::Canvas("StandInPanel", transform(), 40, {0.05f, 0.07f, 0.1f, 0.82f});
    standin::Label(root->transform(), Name + "（尚未完成）", {0.f, 90.f}, {900.f, 80.f}, 44.f);
    button_ = standin::Button(root->transform(), buttonLabel, {0.f, -40.f}, {240.f, 76.f}, [] {});
    panel_ = root;
  }
  standin::SetButton(button_.get(), buttonLabel, std::move(action));
  if (button_) button_->SetActive(true);
  panel_->SetActive(true);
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
  RewardsPending = true;
}

void StandInScreen::TakeRewards() {
  RewardsPending = false;
  // The panel stays up through the owed picks; its button must not close it meanwhile.
  if (button_) button_->SetActive(false);
  BattleManager* manager = BattleManager::Instance.get();
  if (!manager) return;
  PicksLeft.clear();
  for (const RewardData& r : Rewards) {
    if (r.type == REWARD::金币) manager->GetGold(r.number);
    else if (r.type == REWARD::经验值) BattleManager::Exp.SetValue(BattleManager::Exp.Value() + r.number);
    else if (r.type == REWARD::随机圣物 || r.type == REWARD::随机消耗品) PicksLeft.push_back(r.type);
  }
  manager->BattleResult = BattleManager::GameType == GAME_TYPE::WIN ? 0 : LossChoice;
  NextPick();
}

void StandInScreen::GetRewardAction() {
  ++RewardActions;
  NextPick();
}

void StandInScreen::NextPick() {
  BattleManager* manager = BattleManager::Instance.get();
  if (!manager) return;
  while (!PicksLeft.empty()) {
    const REWARD pick = PicksLeft.front();
    PicksLeft.erase(PicksLeft.begin());
    IOfferScreen* offer = pick == REWARD::随机圣物 ? manager->SelectSacredUI.get() : manager->SelectConsumablesUI.get();
    if (offer) {
      // Its close comes back to this panel for the next pick.
      offer->Open(UI_CLOSE_EVENT::回到战斗结算);
      return;
    }
    GameLog(std::string("场景没有 ") + RewardName(pick) + " 的选择界面，跳过");
  }
  // No items of its own are left: the panel ends.
  manager->GetRewardEnd();
}
