/*
 * Builds the hand from the lineup and keeps its widgets laid out in a centred row. UpdateHandCard
 * empties the root and calls CreateCard for each lineup card still marked CARD; creating or
 * removing a card ends in LayoutCards. The layout goes by CardList and not by the root's children,
 * so widgets awaiting destruction take up no room.
 */
#include "battle/FigureCardList.h"

#include <algorithm>

#include "battle/BattleManager.h"
#include "battle/FigureCardBattle.h"
#include "core/GameLog.h"
#include "engine/core/World.h"
#include "widgets/CardBase.h"
#include "core/GlobalCard.h"

void FigureCardList::Init(BattleManager& manager) {
  // Set before the rebuild, which finds the lineup through it.
  belonger = &manager;
  UpdateHandCard();
  gameObject()->SetActive(false);  // the preparation layout shows the hand
}

void FigureCardList::UpdateHandCard() {
  if (engine::RectTransform* root = ListRoot.get()) {
    // The children are copied first, so the loop that destroys them does not depend on the root's
    // own list.
    std::vector<engine::GameObject*> old;
    for (engine::Transform* child : root->transform()->children()) old.push_back(child->gameObject());
    for (engine::GameObject* go : old) {
      go->SetActive(false);  // gone from the hand and the pointer at once
      engine::Destroy(go);
    }
  }
  // Cleared before the lineup check: without a lineup the hand ends up empty, not stale.
  CardList.clear();
  BattleManager* manager = belonger.get();
  ILineupCards* lineup = manager ? manager->LineupCards.get() : nullptr;
  if (!lineup) {
    GameLog("手牌: 没有阵容卡牌");
    return;
  }
  for (GlobalCard* card : lineup->Cards())
    if (card && card->UnitType == UNIT_TYPE::CARD) CreateCard(card->FigureConfig, card);
}

FigureCardBattle* FigureCardList::CreateCard(const FigureConfig& config, GlobalCard* globalCard) {
  if (!globalCard) {
    GameLog("手牌: 卡牌 " + std::to_string(config.ID) + " 没有阵容卡，未加入");
    return nullptr;
  }
  if (!ListRoot) {
    GameLog("手牌: 没有 ListRoot");
    return nullptr;
  }
  CardBase* widget = CardBase::Create(config, ListRoot->transform(), kCardScale);
  if (!widget) return nullptr;  // the widget factory logged why
  FigureCardBattle* card = widget->gameObject()->AddComponent<FigureCardBattle>();
  card->FigureConfig = config;
  card->init(*this, globalCard);
  // Marks the lineup card as being in the hand, which is what the next rebuild selects by.
  globalCard->UnitType = UNIT_TYPE::CARD;
  CardList.emplace_back(card);
  LayoutCards();
  return card;
}

void FigureCardList::RemoveCard(FigureCardBattle* card) {
  if (!card) return;
  // Also drops references whose card is already gone. The entry leaves the list before the layout
  // below, so the remaining cards close the gap.
  std::erase_if(CardList, [card](const engine::Ref<FigureCardBattle>& c) { return !c || c.get() == card; });
  engine::GameObject* go = card->gameObject();
  go->SetActive(false);
  engine::Destroy(go);
  LayoutCards();
}

void FigureCardList::LayoutCards() {
  std::erase_if(CardList, [](const engine::Ref<FigureCardBattle>& c) { return !c; });
  const engine::RectTransform* root = ListRoot.get();
  const int n = static_cast<int>(CardList.size());
  if (!root || n == 0) return;
  const float cardWidth = kCardStep - 8.f;
  const float room = std::max(root->rect().width - cardWidth, 0.f);
  // Cards keep the full step until the row is full, then move closer. With a root 1000 wide, room
  // is 1000 - 152 = 848: 5 cards keep 160, while 9 cards get 848 / 8 = 106. A single card takes 0,
  // which avoids dividing by zero.
  const float step = n > 1 ? std::min(kCardStep, room / static_cast<float>(n - 1)) : 0.f;
  for (int i = 0; i < n; ++i) {
    engine::RectTransform* rt = engine::EnsureRect(CardList[static_cast<std::size_t>(i)]->gameObject());
    rt->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    // Offsets are symmetric about the root's centre: 5 cards at step 160 sit at -320, -160, 0, 160
    // and 320.
    rt->SetAnchoredPosition({(static_cast<float>(i) - static_cast<float>(n - 1) * 0.5f) * step, 0.f});
  }
}
