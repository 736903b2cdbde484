/*
 * Runs the lineup screen and the promotion chain behind it. Init hands this screen to the grids
 * and panels, whose taps come back through the Show methods. A promotion goes from selectEvo or
 * AutoSynthesis to Merge, which turns two cards of one ID into a target card and starts the
 * animation; AnimationEnd then inspects the new card and merges again, asks for a choice or ends
 * the chain. SelectCard carries the current card through these steps, and InRandomCardWin makes
 * the chain's end close the card offer.
 */
#include "run/LineupContrl.h"

#include <string>

#include "battle/BattleManager.h"
#include "battle/BattleManagerLink.h"
#include "core/GameLog.h"
#include "core/GameRoot.h"
#include "engine/core/GameObject.h"
#include "core/GlobalCard.h"
#include "run/GlobalCardList.h"
#include "run/SelectCardContrl.h"
#include "run/GlobalSacredList.h"
#include "run/LineupFigureCardShow.h"
#include "run/LineupHeroCardShow.h"
#include "run/LineupItemShow.h"
#include "run/LineupParts.h"
#include "units/Figure.h"

namespace {
// Slot 9 comes from the run save; no run promotes into more copies than this.
constexpr int kMaxExtraCopies = 99;
}  // namespace

LineupContrl* LineupContrl::Current() {
  const BattleManager* manager = BattleManager::Instance.get();
  return manager ? dynamic_cast<LineupContrl*>(manager->LineupContrl.component()) : nullptr;
}

void LineupContrl::Init() {
  m_Belonger = BattleManager::Instance.get();
  if (::GlobalCardList* grid = GlobalCardList.get()) grid->Init(this);
  else GameLog("阵容界面没有卡牌格子");
  if (::GlobalConsumablesList* grid = GlobalConsumablesList.get()) {
    // The stack items look this screen up through their grid's m_Belonger when tapped.
    grid->m_Belonger = this;
    grid->Init();
  }
  if (::GlobalSacredList* grid = GlobalSacredList.get()) {
    grid->m_Belonger = this;
    grid->Init();
  }
  if (LineupFigureCardShow* panel = figureCardShow.get()) panel->Init(this);
  if (LineupHeroCardShow* panel = heroCardShow.get()) panel->Init(this);
  if (LineupSacredShow* panel = SacredShow.get()) panel->Init(this);
  if (LineupEvolutionShow* panel = EvolutionShow.get()) panel->Init(this);
  // Init can run again, and a second subscription would make one tap run Close twice.
  if (!bound_) {
    bound_ = true;
    lineup_parts::OnClick(CloseBtn ? CloseBtn->gameObject() : nullptr, this, [this] { Close(); });
  }
}

void LineupContrl::Open(UI_CLOSE_EVENT closeEvent) {
  // The battle manager's openLineup stores the field's positions and hides the top bar.
  SetCloseData(closeEvent);
  gameObject()->SetActive(true);
}

void LineupContrl::Close() {
  if (BattleManager* manager = m_Belonger.get()) manager->closeLineup();
  else gameObject()->SetActive(false);
  // ShowCard passes IsAltar on to the unit panel, so it must not carry over to the next opening.
  IsAltar = false;
}

void LineupContrl::ShowCard(GlobalCard* card) {
  // Stored even when null, which clears the selection and leaves the panels as they are;
  // sacrificeCard, selectEvo and AnimationEnd read it later.
  SelectCard = card;
  if (!card) return;
  if (card->FigureConfig.IsHero) {
    if (LineupHeroCardShow* panel = heroCardShow.get()) panel->Show(card);
  } else if (LineupFigureCardShow* panel = figureCardShow.get()) {
    panel->Show(card, IsAltar);
  }
}

void LineupContrl::ShowSacred(const SacredConfig& config) {
  if (LineupSacredShow* panel = SacredShow.get()) panel->Show(config);
}

void LineupContrl::ShowEvolution(const ConsumablesConfig& config) {
  if (LineupEvolutionShow* panel = EvolutionShow.get()) panel->Show(config);
}

void LineupContrl::DelectCard(GlobalCard* card) {
  if (::GlobalCardList* grid = GlobalCardList.get()) grid->Remove(card);
}

void LineupContrl::closeShowCard() {
  if (LineupFigureCardShow* panel = figureCardShow.get()) panel->Hide();
  SelectCard = nullptr;
  // Closing the choice ends the chain as well.
  if (choosing_) ChainEnd();
}

void LineupContrl::sacrificeCard() {
  GlobalCard* card = SelectCard.get();
  if (!card) {
    GameLog("献祭: 没有选中的卡牌");
    return;
  }
  // The card is removed while the local pointer still names it; closeShowCard then clears
  // SelectCard.
  DelectCard(card);
  closeShowCard();
  Close();
  BattleManager* manager = m_Belonger.get();
  if (!manager) return;
  if (engine::GameObject* altar = manager->AltarUI.gameObject()) altar->SetActive(false);
  // Both card events are added ahead of the room change, and the queue is started only once all
  // three are in.
  manager->addEvent(SYS_EVENT_TYPE::GET_RANDOM_CARD);
  manager->addEvent(SYS_EVENT_TYPE::GET_RANDOM_CARD);
  manager->addEvent(SYS_EVENT_TYPE::ENTER_NEXT_ROOM);
  manager->executeEvent();
}

// Leaves out targets that aren't in the global figure pool or have no configuration. Without a
// GameRoot the list is empty, which makes AutoSynthesisInspect end the chain.
std::vector<const FigureConfig*> LineupContrl::UnlockedTargets(const FigureConfig& config) {
  std::vector<const FigureConfig*> out;
  const GameRoot* root = GameRoot::Instance.get();
  if (!root) return out;
  for (const evolutionData& e : config.evolution) {
    if (!root->FigurePoolGlobal.Contains(e.targetId)) continue;
    if (const FigureConfig* target = root->GetFigureConfig(e.targetId)) out.push_back(target);
  }
  return out;
}

bool LineupContrl::CanPromote(GlobalCard* card) {
  ::GlobalCardList* grid = GlobalCardList.get();
  // The count includes the card itself, so 2 means it has one partner.
  return card && grid && !card->FigureConfig.evolution.empty() && grid->CountOf(card->FigureConfig.ID) >= 2;
}

void LineupContrl::selectEvo(const FigureConfig& target) {
  // The choice is answered, so a closeShowCard from here on doesn't end the chain until ShowChoice
  // sets the flag again.
  choosing_ = false;
  GlobalCard* card = SelectCard.get();
  if (!CanPromote(card)) {
    GameLog("进化: 没有可合成的一对");
    return;
  }
  Merge(card, target);
}

void LineupContrl::AutoSynthesis(GlobalCard* card) {
  if (!card || card->FigureConfig.evolution.empty()) {
    GameLog("自动合成: 没有进化条目");
    return;
  }
  // With several entries the player decides, and the merge continues in selectEvo; only a single
  // entry is merged from here.
  if (card->FigureConfig.evolution.size() >= 2) {
    ShowChoice(card);
    return;
  }
  const GameRoot* root = GameRoot::Instance.get();
  const FigureConfig* target = root ? root->GetFigureConfig(card->FigureConfig.evolution.front().targetId) : nullptr;
  if (!target) {
    GameLog("自动合成: 进化目标 " + std::to_string(card->FigureConfig.evolution.front().targetId) + " 未知");
    return;
  }
  if (!CanPromote(card)) {
    GameLog("自动合成: 没有第二张 " + std::to_string(card->FigureConfig.ID));
    return;
  }
  Merge(card, *target);
}

void LineupContrl::Merge(GlobalCard* card, const FigureConfig& target) {
  ::GlobalCardList* grid = GlobalCardList.get();
  if (!grid || !card) return;
  // A copy, because the old ID and configuration are still needed after the card has been
  // replaced.
  const FigureConfig old = card->FigureConfig;
  GlobalCard* merged = grid->CreateItem(target, card->transform()->parent());
  // The new card takes over the old one's placement, so a fielded unit stays where it was unless
  // the shape test below sends it back to being a card.
  merged->UnitType = card->UnitType;
  merged->FigurePos = card->FigurePos;
  // A unit of another shape may not fit where the old one stood.
  if (target.Shape != old.Shape) merged->UnitType = UNIT_TYPE::CARD;
  grid->Replace(card, merged);
  SelectCard = merged;
  Changed = true;
  // Replace used up one card and this loop removes one more, so of three cards with the old ID one
  // is left. The test against merged protects the new card should the target have the same ID.
  for (GlobalCard* other : grid->Cards())
    if (other != merged && other->FigureConfig.ID == old.ID) {
      DelectCard(other);
      break;
    }
  SacredPromotionAction(target);
  grid->updateTitleText();
  grid->UpdateCardUpState();
  CreatePromotionAnimation({old, old, target});
}

void LineupContrl::SacredPromotionAction(const FigureConfig& target) {
  BattleManager* manager = m_Belonger.get();
  // Slots 5 and 9 are read below, so a shorter buff list ends the action before any index is used.
  if (!manager || manager->PlayerBuff.size() < 10) return;
  manager->GetGold(static_cast<int>(manager->PlayerBuff[5].arg1));
  manager->Context()->PlaySound("ShopBuy");
  BuffData& extra = manager->PlayerBuff[9];
  if (extra.arg1 > 0.f) {
    ::GlobalCardList* grid = GlobalCardList.get();
    // With arg1 = 2, i runs over 0 and 1 and two extra copies are added; arg1 then drops to 1, so
    // the next promotion adds one and the one after it none.
    for (int i = 0; grid && static_cast<float>(i) < extra.arg1 && i < kMaxExtraCopies; ++i) grid->AddItem(target);
    extra.arg1 -= 1.f;
  }
}

void LineupContrl::CreatePromotionAnimation(const std::vector<FigureConfig>& cards) {
  LineupFigureCardShow* panel = figureCardShow.get();
  PromotionAnimation* animation = panel ? panel->promotionAnimation.get() : nullptr;
  if (panel) panel->Hide();
  if (!animation) {
    // Without an animation to wait for, its end comes at once, so the chain always goes on.
    AnimationEnd();
    return;
  }
  animation->gameObject()->SetActive(true);
  if (!animation->gameObject()->activeInHierarchy()) {
    // A hidden layer would never end it, and the chain (and a card offer waiting on it) would stall.
    GameLog("合成动画不可见，直接结束");
    AnimationEnd();
    return;
  }
  animation->Init(panel, cards);
  // Set before Play, so that an AnimationEnd raised from inside Play isn't overwritten afterwards.
  animating_ = true;
  animation->Play(InRandomCardWin ? PromotionAnimation::kSelectState : PromotionAnimation::kInventoryState);
}

void LineupContrl::AnimationEnd() {
  animating_ = false;
  PopLineupButton();
  // SelectCard is the card Merge has just made. If the grid already held one of that ID, the two
  // now form a pair and the chain can go on with them.
  AutoSynthesisInspect(SelectCard.get());
}

void LineupContrl::PopLineupButton() {
  BattleManager* manager = m_Belonger.get();
  if (GlobalUI* bar = manager ? manager->GlobalDataUI.get() : nullptr) bar->PopLineupBtn();
}

void LineupContrl::AutoSynthesisInspect(GlobalCard* card) {
  ::GlobalCardList* grid = GlobalCardList.get();
  // One unlocked target is enough to continue, but the choice below depends on all evolution
  // entries: two entries with only one unlocked still open the panel.
  if (card && grid && !UnlockedTargets(card->FigureConfig).empty() && grid->CountOf(card->FigureConfig.ID) >= 2) {
    if (card->FigureConfig.evolution.size() > 1) ShowChoice(card);
    else AutoSynthesis(card);
    return;
  }
  SelectCard = nullptr;
  // No further pair, so the chain is over and a waiting card offer can close.
  ChainEnd();
}

void LineupContrl::ChainEnd() {
  choosing_ = false;
  if (!InRandomCardWin) return;
  // Cleared before CloseUI, so a call that comes back into ChainEnd from there returns at the test
  // above instead of closing the offer again.
  InRandomCardWin = false;
  BattleManager* manager = m_Belonger.get();
  if (auto* offer = manager ? dynamic_cast<SelectCardContrl*>(manager->SelectCardUI.get()) : nullptr) offer->CloseUI();
  else GameLog("合成结束: 没有卡牌界面可关");
}

void LineupContrl::ShowChoice(GlobalCard* card) {
  SelectCard = card;
  // While this is set the chain waits for the player: selectEvo continues it, and closeShowCard
  // ends it.
  choosing_ = true;
  GameLog("选择进化目标: " + std::to_string(card ? card->FigureConfig.ID : 0));
  if (LineupFigureCardShow* panel = figureCardShow.get()) panel->Show(card, false);
}
