/*
 * Sells healing for gold, once per showing. OnEnable clears the flags and prices the offer, and
 * Enter checks it and starts Supply. That routine pays, locks both buttons, waits, heals, waits
 * again and leaves through Exit, which the exit button also uses.
 */
#include "run/SelectRoomTown.h"

#include <algorithm>
#include <string>

#include "battle/BattleManager.h"
#include "core/GameLog.h"
#include "run/EventRoomSupport.h"

namespace {
void SetPressable(const engine::Ref<engine::Button>& button, bool on) {
  if (engine::Button* b = button.get()) b->interactable = on;
}
}  // namespace

void SelectRoomTown::Awake() {
  if (engine::Button* b = EnterBtn.get()) b->onClick.Subscribe(this, [this] { Enter(); });
  if (engine::Button* b = ExitBtn.get()) b->onClick.Subscribe(this, [this] { Exit(); });
}

bool SelectRoomTown::CanPay() const { return BattleManager::Gold.Value() >= CoinCost; }

void SelectRoomTown::OnEnable() {
  ended_ = false;
  buying_ = false;
  if (UI_HpGrid* hearts = UiHpGrid.get()) hearts->gameObject()->SetActive(false);
  if (engine::Text* t = Text.get()) {
    t->gameObject()->SetActive(true);
    t->text = "消耗 <sprite=0>x" + std::to_string(CoinCost) + " 恢复" + std::to_string(Healing) + "点生命值";
  }
  SetPressable(EnterBtn, CanPay());
  // The exit caption appears only when the price cannot be met; the button itself works either
  // way.
  event_room::Show(ExitBtnText, !CanPay());
  SetPressable(ExitBtn, true);
}

void SelectRoomTown::Enter() {
  if (ended_ || buying_ || !CanPay()) {
    GameLog("补给小镇: 无法购买");
    return;
  }
  // Set before the routine starts and held until the next showing, so a second press cannot pay
  // twice.
  buying_ = true;
  StartRoutine(Supply());
}

engine::Routine SelectRoomTown::Supply() {
  // Spent at full hearts too: the offer says what it costs, not what it will heal.
  BattleManager::Gold.SetValue(BattleManager::Gold.Value() - CoinCost);
  event_room::PlaySound("ShopBuy");
  SetPressable(EnterBtn, false);
  SetPressable(ExitBtn, false);
  if (engine::Text* t = Text.get()) t->gameObject()->SetActive(false);
  const int before = BattleManager::PlayerCurrentHp.Value();
  if (UI_HpGrid* hearts = UiHpGrid.get()) {
    hearts->gameObject()->SetActive(true);
    hearts->CurrentHp(before);
  }
  GameLog("补给小镇: 花费 " + std::to_string(CoinCost) + " 金币");
  co_await engine::Wait(kHealWait);
  if (UI_HpGrid* hearts = UiHpGrid.get()) hearts->AddHp(Healing);
  BattleManager* manager = BattleManager::Instance.get();
  const int max = manager ? manager->PlayerHpMax : before;
  // Health is read again after the wait, so a change in between is kept. At 5 of 5 with Healing 1
  // the result stays 5, and a negative Healing counts as 0. Without a manager the value is only
  // logged.
  const int after = std::min(BattleManager::PlayerCurrentHp.Value() + std::max(0, Healing), max);
  if (manager) manager->SetPlayerHpValue(after);
  GameLog("补给小镇: 生命 " + std::to_string(before) + " -> " + std::to_string(after));
  co_await engine::Wait(kLeaveWait);
  Exit();
}

void SelectRoomTown::Exit() { event_room::End(*this, Belonger, ended_, kEndDelay); }
