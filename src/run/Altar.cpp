/*
 * Drives the altar screen: Awake binds the buttons, Open decides which of them are lit, and every
 * choice ends as an event queued on the battle manager. Gold is shared run state in
 * BattleManager::Gold, read when the screen opens and again when a recruit is pressed. A recruit
 * pays, queues its card event and leaves through Close, which queues the move to the next room
 * behind it. A sacrifice queues its event and runs the queue itself, without closing the screen
 * here.
 */
#include "run/Altar.h"

#include <utility>

#include "battle/BattleManager.h"
#include "core/GameLog.h"
#include "engine/math/Random.h"

void Altar::Awake() {
  const std::pair<engine::Ref<engine::Button>*, void (Altar::*)()> actions[] = {
      {&recruitRare, &Altar::RecruitRareFollower},
      {&recruitEpic, &Altar::RecruitEpicFollower},
      {&recruitLegend, &Altar::RecruitLegendFollower},
      {&Sacrifice, &Altar::SacrificeFollower},
      {&LeaveBtn, &Altar::Close},
  };
  for (const auto& entry : actions) {
    const auto action = entry.second;  // a named copy: clang cannot capture a structured binding
    if (engine::Button* b = entry.first->get()) b->onClick.Subscribe(this, [this, action] { (this->*action)(); });
  }
}

// Counts 0 without a manager or a lineup, which turns the sacrifice button off and makes
// SacrificeFollower refuse.
int Altar::CardCount() {
  BattleManager* manager = BattleManager::Instance.get();
  ILineupCards* cards = manager ? manager->LineupCards.get() : nullptr;
  return cards ? static_cast<int>(cards->Cards().size()) : 0;
}

void Altar::Open(UI_CLOSE_EVENT closeEvent) {
  SetCloseData(closeEvent);
  gameObject()->SetActive(true);
  if (engine::Text* talk = TalkText.get()) talk->text = engine::Random::Shared().Pick(StandbyText);
  const int gold = BattleManager::Gold.Value();
  // The same costs Recruit charges, so a lit button always buys.
  const bool on[] = {gold >= kRareCost, gold >= kEpicCost, gold >= kLegendCost, CardCount() > 1};
  const engine::Ref<engine::Button>* buttons[] = {&recruitRare, &recruitEpic, &recruitLegend, &Sacrifice};
  // With 5 gold and one card, on is {true, true, false, false}, so the legend and sacrifice
  // overlays show. BtnInvalid may hold fewer than four entries.
  for (std::size_t i = 0; i < 4; ++i) {
    if (engine::Button* b = buttons[i]->get()) b->interactable = on[i];
    if (i < BtnInvalid.size())
      if (engine::GameObject* overlay = BtnInvalid[i].get()) overlay->SetActive(!on[i]);
  }
  GameLog("打开祭坛: 金币 " + std::to_string(gold) + "，卡牌 " + std::to_string(CardCount()));
}

void Altar::Recruit(int cost) {
  // A press that reached a button the gold does not cover buys nothing.
  if (BattleManager::Gold.Value() < cost) {
    GameLog("祭坛: 金币不足 " + std::to_string(cost));
    return;
  }
  // Looked up before the gold is taken, so a missing manager costs the player nothing.
  BattleManager* manager = BattleManager::Instance.get();
  if (!manager) {
    GameLog("祭坛: 没有战斗管理器");
    return;
  }
  BattleManager::Gold.SetValue(BattleManager::Gold.Value() - cost);
  GameLog("祭坛: 招募 " + std::to_string(cost) + " 金币");
  manager->addEvent(SYS_EVENT_TYPE::GET_RANDOM_CARD);
  Close();
}

void Altar::SacrificeFollower() {
  // The last card is never given up: the run would have nothing to fight with.
  if (CardCount() <= 1) {
    GameLog("祭坛: 只剩一张卡牌，不能献祭");
    return;
  }
  BattleManager* manager = BattleManager::Instance.get();
  if (!manager) {
    GameLog("祭坛: 没有战斗管理器");
    return;
  }
  GameLog("祭坛: 献祭");
  manager->addEvent(SYS_EVENT_TYPE::SACRIFICE);
  manager->executeEvent();
}

void Altar::Close() {
  // Queued before UICloseEvent, so the event is already waiting when the close is handled. Without
  // a manager the screen still closes.
  if (BattleManager* manager = BattleManager::Instance.get()) manager->addEvent(SYS_EVENT_TYPE::ENTER_NEXT_ROOM);
  UICloseEvent();
}
