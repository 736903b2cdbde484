#pragma once
#include <string>
#include <vector>

#include "core/FigureConfig.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"

class CardBase;
class GlobalCard;
class LineupContrl;
class LineupFigureCardShow;

// One evolution target on the card panel: its card and, when the pair can merge now, the
// promote button.
class EvolutionIRoot : public engine::Component {
 public:
  engine::Ref<LineupFigureCardShow> m_Belonger;
  engine::Ref<engine::Transform> cardRoot;
  FigureConfig Config;
  engine::Ref<CardBase> evoCard;
  engine::Ref<engine::GameObject> PromotionBtn;

  template <class V>
  void Visit(V& v) {
    v("cardRoot", cardRoot);
    v("PromotionBtn", PromotionBtn);
  }

  void Init(LineupFigureCardShow* belonger, const FigureConfig& config, bool promotable);
  // The promote button: the selected pair becomes this target.
  void selectEvo();

 private:
  bool bound_ = false;
};

// The three cards of a merge (two sources and the result); its end carries the merge chain on.
class PromotionAnimation : public engine::Component {
 public:
  static constexpr const char* kSelectState = "PromotionAnimation_select";
  static constexpr const char* kInventoryState = "PromotionAnimation_inventory";

  engine::Ref<LineupFigureCardShow> belonger;
  std::vector<engine::Ref<engine::Transform>> CardRoot;
  std::vector<engine::Ref<CardBase>> CardList;
  std::string EffectSound;

  template <class V>
  void Visit(V& v) {
    v("CardRoot", CardRoot);
    v("EffectSound", EffectSound);
  }

  void Init(LineupFigureCardShow* panel, const std::vector<FigureConfig>& cards);
  // Plays the state; without it the end comes at once, so the chain and the offer always end.
  void Play(const char* state);
  void AnimationEnd();
  void Update() override;

 private:
  bool ended_ = false;
};

// The card detail panel: the card with its explanation, its unlocked evolution targets to merge
// into, or in altar mode the sacrifice button.
class LineupFigureCardShow : public engine::Component {
 public:
  engine::Ref<LineupContrl> m_Belonger;
  engine::Ref<engine::GameObject> SacrificeBtn;
  engine::Ref<engine::Transform> CardShowRoot;
  engine::Ref<engine::Transform> EvolutionList;
  std::string EvolutionItemPrefab;
  engine::Ref<engine::GameObject> ArrrowSingle;
  engine::Ref<engine::GameObject> ArrrowDouble;
  engine::Ref<PromotionAnimation> promotionAnimation;
  engine::Ref<engine::Button> CloseBtn;

  template <class V>
  void Visit(V& v) {
    v("SacrificeBtn", SacrificeBtn);
    v("CardShowRoot", CardShowRoot);
    v("EvolutionList", EvolutionList);
    v("EvolutionItemPrefab", EvolutionItemPrefab);
    v("ArrrowSingle", ArrrowSingle);
    v("ArrrowDouble", ArrrowDouble);
    v("promotionAnimation", promotionAnimation);
    v("CloseBtn", CloseBtn);
  }

  void Init(LineupContrl* belonger);
  void Show(GlobalCard* card, bool isAltar);
  // Panel, sacrifice button and arrows hidden; the card and the options gone.
  void Hide();
  // The close button.
  void Close();
  // The card merges into its only target, or the panel opens for the choice.
  void AutoSynthesis(GlobalCard* card);

 private:
  bool bound_ = false;
};
