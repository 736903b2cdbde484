#include "battle/RewardItem.h"

#include <string>
#include <vector>

#include "battle/BattleManager.h"
#include "battle/RewardInterface.h"
#include "core/GameLog.h"
#include "core/GlobalCard.h"
#include "engine/core/World.h"
#include "engine/math/Random.h"

void RewardItem::Init(RewardInterface* master, const RewardData& data, engine::GameObject* frame) {
  Master = master;
  rewardData = data;
  frame_ = frame;
  if (engine::Text* label = TextLabel.get()) label->text = "x" + std::to_string(data.number);
  BattleManager = ::BattleManager::Instance.get();
}

void RewardItem::DestroyFrame() {
  engine::GameObject* frame = frame_ ? frame_.get() : gameObject();
  engine::Destroy(frame);
}

void RewardItem::ActionEnd() {
  // An item ends once, however its waits and its pick come back.
  if (ended_) return;
  ended_ = true;
  RewardInterface* master = Master.get();
  DestroyFrame();
  if (master) master->GetRewardAction();
}

void RewardItem::OpenPick(const char* name, IRunScreen* screen) {
  if (!screen) {
    // Without the pick the panel still goes on to its next reward.
    GameLog(std::string("场景没有 ") + name + "，奖励跳过");
    ActionEnd();
    return;
  }
  ended_ = true;
  DestroyFrame();
  // Its close comes back to the panel for the next reward.
  screen->Open(UI_CLOSE_EVENT::回到战斗结算);
}

void RewardItem::CopyUnit() {
  ::BattleManager* manager = BattleManager.get();
  ILineupCards* cards = manager ? manager->LineupCards.get() : nullptr;
  std::vector<const FigureConfig*> placed, all;
  if (cards)
    for (GlobalCard* card : cards->Cards()) {
      if (!card || card->FigureConfig.IsHero) continue;
      all.push_back(&card->FigureConfig);
      if (card->UnitType == UNIT_TYPE::FIGURE) placed.push_back(&card->FigureConfig);
    }
  const std::vector<const FigureConfig*>& from = placed.empty() ? all : placed;
  if (from.empty()) {
    GameLog("复制随从: 阵容里没有可复制的随从");
    ActionEnd();
    return;
  }
  // A copy, since adding the card may move the lineup's cards.
  const FigureConfig config = *from[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(from.size())))];
  manager->GetCardAnimation(config);
  cards->AddItem(config);
  GameLog("复制随从: " + config.Name);
  Invoke(kEndWait, [this] { ActionEnd(); });
}

void RewardItem::Action() {
  ::BattleManager* manager = BattleManager.get();
  if (!manager) {
    GameLog("奖励没有战斗管理器，跳过");
    ActionEnd();
    return;
  }
  const engine::Vector3 where = transform()->position();
  switch (rewardData.type) {
    case REWARD::经验值:
    case REWARD::金币: {
      // Ends after its wait and once its last particle has credited its unit, so the run never
      // goes on (and saves) with gold still in flight.
      flightSteps_ = 2;
      engine::Ref<RewardItem> self = this;
      auto step = [self] {
        if (RewardItem* item = self.get(); item && --item->flightSteps_ == 0) item->ActionEnd();
      };
      if (rewardData.type == REWARD::金币) manager->EmitMoney(where, rewardData.number, step);
      else manager->EmitExp(where, rewardData.number, step);
      Invoke(kEndWait, step);
      return;
    }
    case REWARD::随机卡牌: OpenPick("SelectCardUI", manager->SelectCardUI.get()); return;
    case REWARD::随机圣物: OpenPick("SelectSacredUI", manager->SelectSacredUI.get()); return;
    case REWARD::随机消耗品: OpenPick("SelectConsumablesUI", manager->SelectConsumablesUI.get()); return;
    case REWARD::复制随从: CopyUnit(); return;
    default:
      // Diamonds, blessings and greed potions have no action here; the panel goes on.
      GameLog("奖励类型 " + std::to_string(static_cast<int>(rewardData.type)) + " 没有动作，跳过");
      ActionEnd();
      return;
  }
}
