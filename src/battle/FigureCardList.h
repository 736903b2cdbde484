#pragma once
#include <vector>

#include "core/FigureConfig.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/RectTransform.h"

class BattleManager;
class FigureCardBattle;
class GlobalCard;

// The card hand of the battle preparation: one card widget per lineup card that is not on the
// field, each draggable onto a friendly tile.
class FigureCardList : public engine::Component {
 public:
  // Hand cards are the rank's card widget at this share of its size.
  static constexpr float kCardScale = 0.38f;
  // Room a card takes in the row (its scaled width and a gap), narrowed when the row is full.
  static constexpr float kCardStep = 160.f;

  engine::Ref<BattleManager> belonger;
  engine::Ref<engine::RectTransform> ListRoot;
  std::vector<engine::Ref<FigureCardBattle>> CardList;

  template <class V>
  void Visit(V& v) {
    v("ListRoot", ListRoot);
  }

  void Init(BattleManager& manager);
  // Rebuilds the hand from the lineup: every card not on the field, in inventory order.
  void UpdateHandCard();
  // A card of the configuration standing for the lineup card; none (logged) without a card or a
  // widget template for the rank.
  FigureCardBattle* CreateCard(const FigureConfig& config, GlobalCard* globalCard);
  // Takes a card out of the hand and destroys its widget.
  void RemoveCard(FigureCardBattle* card);
  // Places the hand's cards side by side, centred along the root.
  void LayoutCards();
};
