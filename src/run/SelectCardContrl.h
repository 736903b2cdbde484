#pragma once
#include <vector>

#include "battle/RunScreens.h"
#include "battle/UIBase.h"
#include "core/FigureConfig.h"
#include "core/OfferRecords.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "run/SelectCard.h"

class BattleManager;
class LineupContrl;

// The recruit-card offer: four unit cards drawn by per-slot rank weights that follow the visit
// counter (or the boss table after a boss battle), a paid or free refresh, and the take button,
// which adds the card to the lineup and, with auto-merge on, merges it at once.
class SelectCardContrl : public UIBase, public ICardOfferScreen {
 public:
  static constexpr float kCardScale = 0.6f;
  static constexpr int kSlots = EnterTimeProbabilityData::kSlots;
  static constexpr int kMaxRedraws = 100;
  static constexpr float kGetItemWait = 1.2f;

  engine::Ref<engine::RectTransform> CardListRoot;
  std::vector<engine::Ref<engine::Transform>> ItemList;
  engine::Ref<engine::Button> UpdateCostBtn;
  int updateCost = 3;
  int baseCost = 3;
  engine::Ref<engine::RectTransform> SelectCardBack;
  bool autoUpgrade = false;
  engine::Ref<engine::GameObject> AutoUpgradeSwitch;
  int UpdateCostPre = 0;
  engine::Ref<engine::Text> UpdateCostText;
  engine::Ref<engine::Button> EnterBtn;
  engine::Ref<engine::GameObject> EnterBtnEffect;
  engine::Ref<engine::Text> FreeUpdataText;
  engine::Ref<::SelectCard> currentCard;
  bool EndSelect = false;
  std::vector<FigureConfig> FigureConfigsList;
  int EnterTime = 0;
  std::vector<EnterTimeProbabilityData> ProbabilityDatas;
  EnterTimeProbabilityData BossProbabilityDatas;
  std::vector<int> Had;

  template <class V>
  void Visit(V& v) {
    UIBase::Visit(v);
    v("CardListRoot", CardListRoot);
    v("UpdateCostBtn", UpdateCostBtn);
    v("baseCost", baseCost);
    v("SelectCardBack", SelectCardBack);
    v("AutoUpgradeSwitch", AutoUpgradeSwitch);
    v("UpdateCostText", UpdateCostText);
    v("EnterBtn", EnterBtn);
    v("EnterBtnEffect", EnterBtnEffect);
    v("FreeUpdataText", FreeUpdataText);
    v("ProbabilityDatas", ProbabilityDatas);
    v("BossProbabilityDatas", BossProbabilityDatas);
  }

  void Awake() override;
  void Update() override;

  void Init() override;
  void Open(UI_CLOSE_EVENT closeEvent) override;
  void ReStart();
  void RandomCard();
  void TutorialRandomCard();
  void ShadowRandomCard();
  // The card widget of the configuration on the offer; none (logged) without a card template.
  ::SelectCard* CreateItem(const FigureConfig& config);
  void UpdateCard();
  void SelectCard(::SelectCard* card);
  void EnterSelect();
  void GetItemEnd();
  void CloseUI();
  void OnClose();
  void AutoUpgradeSwitchSet() { SetAutoUpgrade(!autoUpgrade); }

  // Properties.
  bool GetAutoUpgrade() const override { return autoUpgrade; }
  void SetAutoUpgrade(bool on) override;
  int GetUpdateCost() const { return updateCost; }
  void SetUpdateCost(int price);
  ::SelectCard* GetCurrentCard() const { return currentCard.get(); }
  void SetCurrentCard(::SelectCard* card);

  // The visit counter.
  int GetEnterTime() const override { return EnterTime; }
  void SetEnterTime(int value) override { EnterTime = value; }
  int EnterTimeTableCount() const override { return static_cast<int>(ProbabilityDatas.size()); }

  // The offered cards, in slot order.
  std::vector<::SelectCard*> Offered() const;

 private:
  // Free refreshes owed: team slot 0 (kept) plus slot 7 (this room).
  float FreeRefreshes() const;
  // The free-refresh line and the price: free while refreshes are owed, else `paid`.
  void ShowRefreshState(int paid);
  // Every roll starts from an empty offer.
  void ClearOffer();
  // Draws slot i from its weights, redrawing units already offered.
  void DrawSlot(int slot);
  // An offer without a single card cannot be taken: it counts as a visit and closes.
  bool CloseIfEmpty();
  void ArrangeCards();
  void DestroyOffered();
  LineupContrl* Lineup() const;
  // The lineup screen shown for a merge started here (its card panel and merge animation live on
  // it); hidden again when the offer closes.
  engine::Ref<engine::GameObject> shownLineup_;
};
