/*
 * Sells one fixed relic or consumable for CoinCost gold and ends the room after a purchase, a
 * failed handover or a refusal. OnEnable rolls, and Show turns the roll into RewardType, a copied
 * config and offered_. Enter later relies on these three to pick the grid and the id to add. Show
 * also clears ended_, which Enter and Exit both pass to event_room::End, so the room can be used
 * again at its next showing.
 */
#include "run/SelectRoomMerchant.h"

#include <string>

#include "battle/BattleManager.h"
#include "core/GameLog.h"
#include "core/GameRoot.h"
#include "engine/math/Random.h"
#include "run/EventRoomSupport.h"
#include "run/GlobalSacredList.h"
#include "run/LineupContrl.h"
#include "widgets/EmptyChildren.h"
#include "widgets/SelectItemBase.h"

void SelectRoomMerchant::Awake() {
  if (engine::Button* b = EnterBtn.get()) b->onClick.Subscribe(this, [this] { Enter(); });
  if (engine::Button* b = ExitBtn.get()) b->onClick.Subscribe(this, [this] { Exit(); });
}

void SelectRoomMerchant::OnEnable() { Show(engine::Random::Range(0, kRolls)); }

bool SelectRoomMerchant::CanPay() const { return BattleManager::Gold.Value() >= CoinCost; }

void SelectRoomMerchant::Show(int roll) {
  ended_ = false;
  EmptyChildren(ItemRoot.get());
  const GameRoot* root = GameRoot::Instance.get();
  // Rolls 0..49 give the relic and 50..99 the consumable, an even chance; a roll of 50 is already
  // a consumable.
  RewardType = roll < kSacredBelow ? 0 : 1;
  SelectItemBase* item = nullptr;
  offered_ = false;
  if (RewardType == 0) {
    if (const ::SacredConfig* config = root ? root->SacredLibConfig.Get(kSacredId) : nullptr) {
      SacredConfig = *config;
      // Set apart from the widget: if Create returns null, the offer still stands and can be
      // bought.
      offered_ = true;
      item = SelectItemBase::Create(SacredConfig, ItemRoot.get(), kItemScale);
    }
  } else if (const ::ConsumablesConfig* config = root ? root->ConsumablesLibConfig.Get(kConsumableId) : nullptr) {
    ConsumablesConfig = *config;
    offered_ = true;
    item = SelectItemBase::Create(ConsumablesConfig, ItemRoot.get(), kItemScale);
  }
  if (!offered_)
    GameLog("神秘商人: 没有" + std::string(RewardType == 0 ? "圣物 " : "消耗品 ") +
            std::to_string(RewardType == 0 ? kSacredId : kConsumableId) + "，不出售");
  if (item) {
    if (engine::Text* tag = item->Tag.get()) tag->text = RewardType == 0 ? "圣物" : "消耗品";
    item->ShowExplain();
  }
  if (engine::Text* t = Text.get()) t->text = "嘿嘿~要不要来点好东西，现在只要 <sprite=0>x" + std::to_string(CoinCost);
  // Gold equal to the price is enough: at a cost of 3, 3 gold enables the button and 2 does not.
  // The leave text shows only when buying is ruled out.
  const bool buyable = offered_ && CanPay();
  if (engine::Button* b = EnterBtn.get()) b->interactable = buyable;
  event_room::Show(ExitBtnText, !buyable);
}

// Repeats the checks made in Show, because the button state is set only there and the gold may
// have changed since.
void SelectRoomMerchant::Enter() {
  // A press that reached the button while the gold does not cover the price buys nothing.
  if (ended_ || !offered_ || !CanPay()) {
    GameLog("神秘商人: 无法购买");
    return;
  }
  LineupContrl* lineup = LineupContrl::Current();
  bool got = false;
  if (RewardType == 0) {
    if (GlobalSacredList* grid = lineup ? lineup->GlobalSacredList.get() : nullptr)
      got = grid->AddItem({static_cast<float>(SacredConfig.SacredData.ID), 1.f}) != nullptr;
  } else if (GlobalConsumablesList* grid = lineup ? lineup->GlobalConsumablesList.get() : nullptr) {
    // A null result from AddItem, or a missing lineup or grid, leaves got false, and then no gold
    // is taken.
    got = grid->AddItem({static_cast<float>(ConsumablesConfig.ID), 1.f}) != nullptr;
  }
  // What the run cannot take is not paid for; the room still ends.
  if (got) {
    BattleManager::Gold.SetValue(BattleManager::Gold.Value() - CoinCost);
    event_room::PlaySound("ShopBuy");
    GameLog("神秘商人: 购买" + std::string(RewardType == 0 ? "圣物 " : "消耗品 ") +
            std::to_string(RewardType == 0 ? SacredConfig.SacredData.ID : ConsumablesConfig.ID) + " 花费 " +
            std::to_string(CoinCost));
  } else {
    GameLog("神秘商人: 物品无法加入，未购买");
  }
  event_room::End(*this, Belonger, ended_, kEndDelay);
}

void SelectRoomMerchant::Exit() { event_room::End(*this, Belonger, ended_, kEndDelay); }
