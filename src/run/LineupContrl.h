#pragma once
#include <vector>

#include "battle/RunScreens.h"
#include "core/FigureConfig.h"
#include "core/ItemConfigs.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "battle/UIBase.h"

class BattleManager;
class GlobalCard;
class GlobalCardList;
class GlobalConsumablesList;
class GlobalSacredList;
class LineupEvolutionShow;
class LineupFigureCardShow;
class LineupHeroCardShow;
class LineupSacredShow;

// The lineup screen: the run's cards, relics and consumables as grids with their detail panels,
// promotion of pairs into their evolution targets (chained while pairs remain) and, in altar
// mode, the sacrifice of the selected card.
class LineupContrl : public UIBase, public ILineupScreen {
 public:
  engine::Ref<BattleManager> m_Belonger;
  engine::Ref<::GlobalCardList> GlobalCardList;
  engine::Ref<::GlobalSacredList> GlobalSacredList;
  engine::Ref<::GlobalConsumablesList> GlobalConsumablesList;
  bool IsAltar = false;
  engine::Ref<LineupHeroCardShow> heroCardShow;
  engine::Ref<GlobalCard> SelectCard;
  engine::Ref<LineupSacredShow> SacredShow;
  engine::Ref<LineupEvolutionShow> EvolutionShow;
  bool Changed = false;
  // Set by the card offer while a merge it started waits for the player; the chain's end closes it.
  bool InRandomCardWin = false;
  // The card panel (the battle layer cannot hold a run-layer panel, so the screen does).
  engine::Ref<LineupFigureCardShow> figureCardShow;
  engine::Ref<engine::Button> CloseBtn;

  template <class V>
  void Visit(V& v) {
    UIBase::Visit(v);
    v("GlobalCardList", GlobalCardList);
    v("GlobalSacredList", GlobalSacredList);
    v("GlobalConsumablesList", GlobalConsumablesList);
    v("heroCardShow", heroCardShow);
    v("SacredShow", SacredShow);
    v("EvolutionShow", EvolutionShow);
    v("figureCardShow", figureCardShow);
    v("CloseBtn", CloseBtn);
  }

  // The battle manager's lineup screen; none without a manager or a screen of this kind.
  static LineupContrl* Current();

  void Init() override;
  void Open(UI_CLOSE_EVENT closeEvent) override;
  void Close();
  bool GetIsAltar() const override { return IsAltar; }
  void SetIsAltar(bool on) override { IsAltar = on; }
  bool GetChanged() const override { return Changed; }
  void SetChanged(bool on) override { Changed = on; }

  void ShowCard(GlobalCard* card);
  void ShowSacred(const SacredConfig& config);
  void ShowEvolution(const ConsumablesConfig& config);
  void DelectCard(GlobalCard* card);
  void closeShowCard();
  void sacrificeCard();

  // The card's evolution targets that are unlocked for good; a target the library lacks is locked.
  static std::vector<const FigureConfig*> UnlockedTargets(const FigureConfig& config);
  // Whether the grid holds a pair of the card's unit that could merge.
  bool CanPromote(GlobalCard* card);
  // The selected card promotes into the target (the panel's promote button).
  void selectEvo(const FigureConfig& target);
  // One target: merge at once; several: the player chooses.
  void AutoSynthesis(GlobalCard* card);
  // After a merge: merge again while a pair with an unlocked target remains.
  void AutoSynthesisInspect(GlobalCard* card);
  void SacredPromotionAction(const FigureConfig& target);
  void CreatePromotionAnimation(const std::vector<FigureConfig>& cards);
  void AnimationEnd();
  // Whether the chain waits for the player to choose between targets.
  bool ChoosingEvo() const { return choosing_; }
  // Whether the chain goes on later: a choice or a merge animation is pending.
  bool ChainPending() const { return choosing_ || animating_; }

 private:
  void Merge(GlobalCard* card, const FigureConfig& target);
  // The choice between several targets.
  void ShowChoice(GlobalCard* card);
  // No merge is left: a card offer waiting on the chain closes.
  void ChainEnd();
  // The top bar's lineup button, when shown, pops.
  void PopLineupButton();
  bool choosing_ = false;
  bool animating_ = false;
  bool bound_ = false;
};
