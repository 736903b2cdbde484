/*
 * Runs the card offer: Open deals a row of cards, a tap marks one, and the confirm button adds it
 * to the lineup. Dealing is random by weights, led by shadow units when the team is owed them, or
 * fixed during the tutorial. A refresh pays with gold or a free refresh from the team's shared
 * slots and deals again. Confirming ends in CloseUI, at once, after a wait, or when the lineup has
 * finished a chain of merges. EndSelect blocks refreshing and confirming from the confirm until
 * CloseUI.
 */
#include "run/SelectCardContrl.h"

#include <algorithm>
#include <string>

#include "battle/BattleManager.h"
#include "core/GameLog.h"
#include "core/GameRoot.h"
#include "core/GlobalCard.h"
#include "engine/core/World.h"
#include "engine/data/Format.h"
#include "engine/input/Input.h"
#include "run/LineupContrl.h"
#include "run/OfferSupport.h"
#include "widgets/CardBase.h"

namespace {

using offer_support::Tutorial;
using offer_support::TutorialStep;

// Team slots: free refreshes kept for the run, free refreshes of this room, shadow offers owed.
constexpr int kFreeSlot = 0;
constexpr int kRoomFreeSlot = 7;
constexpr int kShadowSlot = 15;
constexpr int kShadowIds[] = {77, 78};
// The room between two card centres when the card row has no width of its own.
constexpr float kDefaultCardStep = 270.f;

// Without a manager or with a table too short the slot reads as 0, which callers take as nothing
// owed. The slot number must not be negative, as just the upper end is tested.
float TeamSlot(int slot) {
  const BattleManager* manager = BattleManager::Instance.get();
  if (!manager || slot >= static_cast<int>(manager->PlayerBuff.size())) return 0.f;
  return manager->PlayerBuff[static_cast<std::size_t>(slot)].arg1;
}

// Writes to the team's shared table, so the change outlasts this screen.
void AddTeamSlot(int slot, float amount) {
  BattleManager* manager = BattleManager::Instance.get();
  if (manager && slot < static_cast<int>(manager->PlayerBuff.size()))
    manager->PlayerBuff[static_cast<std::size_t>(slot)].arg1 += amount;
  else GameLog("卡牌: 队伍效果表没有第 " + std::to_string(slot) + " 格");
}

void Show(engine::GameObject* go, bool shown) {
  if (go) go->SetActive(shown);
}

CardBase* Widget(const ::SelectCard* card) {
  return card ? card->gameObject()->GetComponent<CardBase>() : nullptr;
}

}  // namespace

void SelectCard::OnPointerClick(engine::PointerEventData&) {
  if (!CanSelect) return;
  if (SelectCardContrl* offer = m_Belonger.get()) offer->SelectCard(this);
}

void SelectCardContrl::Awake() {
  if (engine::Button* b = UpdateCostBtn.get()) b->onClick.Subscribe(this, [this] { UpdateCard(); });
  if (engine::Button* b = EnterBtn.get()) b->onClick.Subscribe(this, [this] { EnterSelect(); });
  // The switch's mark sits on the switch button.
  if (AutoUpgradeSwitch)
    if (engine::Transform* button = AutoUpgradeSwitch->transform()->parent())
      if (auto* b = button->gameObject()->GetComponent<engine::Button>())
        b->onClick.Subscribe(this, [this] { AutoUpgradeSwitchSet(); });
}

void SelectCardContrl::Update() {
  // Developer aids.
  if (engine::Input::GetKeyDown(engine::KeyCode::KeypadEnter)) OnClose();
  // Deals anew without taking gold or a free refresh.
  if (engine::Input::GetKeyDown(engine::KeyCode::Space)) {
    GameLog("刷新");
    RandomCard();
    CloseIfEmpty();
  }
}

// Starts with the confirm button locked and automatic merging switched on.
void SelectCardContrl::Init() {
  if (engine::Button* b = EnterBtn.get()) b->interactable = false;
  Show(EnterBtnEffect.get(), false);
  SetAutoUpgrade(true);
}

// The close event must be stored before CloseIfEmpty, because an empty deal closes the screen
// right here and fires that event.
void SelectCardContrl::Open(UI_CLOSE_EVENT closeEvent) {
  gameObject()->SetActive(true);
  ReStart();
  offer_support::EnterSelectPhase();
  SetCloseData(closeEvent);
  CloseIfEmpty();
}

// Both stores count as one number: 2 kept for the run and 1 of this room show as 3.
float SelectCardContrl::FreeRefreshes() const { return TeamSlot(kFreeSlot) + TeamSlot(kRoomFreeSlot); }

// While a free refresh is left the price is set to 0 and `paid` is ignored; UpdateCard then
// subtracts 0 gold without a case of its own.
void SelectCardContrl::ShowRefreshState(int paid) {
  const float free = FreeRefreshes();
  engine::Text* line = FreeUpdataText.get();
  if (free > 0.f) {
    if (line) {
      line->gameObject()->SetActive(true);
      line->text = "剩余 " + engine::Format::General(free) + " 次免费刷新";
    }
    SetUpdateCost(0);
  } else {
    if (line) line->gameObject()->SetActive(false);
    SetUpdateCost(paid);
  }
}

// Deals the first hand of an opening, with the price back at baseCost. Tutorial steps 10 and 21
// use fixed cards and return early, so no owed shadow offer is spent on them.
void SelectCardContrl::ReStart() {
  ShowRefreshState(baseCost);
  if (ITutorialContrl* tutorial = Tutorial()) {
    const int step = tutorial->GetStep();
    if (step == 10 || step == 21) {
      TutorialRandomCard();
      if (UpdateCostBtn) Show(UpdateCostBtn->gameObject(), false);
      // Hiding starts from the switch's mark and goes up two levels: its parent is the button, and
      // the button's parent is the row to hide.
      if (AutoUpgradeSwitch)
        if (engine::Transform* button = AutoUpgradeSwitch->transform()->parent())
          if (engine::Transform* row = button->parent()) Show(row->gameObject(), false);
      return;
    }
    if (step == 32) tutorial->StepAction();
  }
  if (UpdateCostBtn) Show(UpdateCostBtn->gameObject(), true);
  // One opening spends one owed shadow offer; a refresh afterwards goes straight to RandomCard.
  if (TeamSlot(kShadowSlot) > 0.f) {
    ShadowRandomCard();
    AddTeamSlot(kShadowSlot, -1.f);
  } else {
    RandomCard();
  }
}

// Run before a new hand is dealt. The choice is dropped first, so the confirm button and frame do
// not refer to a card being removed. Emptying Had lets the new hand repeat cards of the last one.
void SelectCardContrl::ClearOffer() {
  SetCurrentCard(nullptr);
  offer_support::ClearRow(CardListRoot.get());
  ItemList.clear();
  Had.clear();
}

void SelectCardContrl::DrawSlot(int slot) {
  const BattleManager* manager = BattleManager::Instance.get();
  if (!manager) {
    GameLog("卡牌: 没有战斗管理器，第 " + std::to_string(slot) + " 格留空");
    return;
  }
  // Rank 0 stands when the slot has no weights, so the slot still gets a draw.
  int rank = 0;
  if (const optionProbabilityData* weights =
          offer_support::SlotWeights(ProbabilityDatas, BossProbabilityDatas, EnterTime, slot)) rank = BattleManager::GetRank(weights->probability);
  else GameLog("卡牌: 第 " + std::to_string(slot) + " 格没有权重表，抽普通");
  const FigureConfig* config = manager->GetFigureConfig(rank);
  // Had lists the ids dealt in this hand. The loop below redraws within the same rank while the id
  // is already there, and its limit keeps it from running forever when the rank has no other unit.
  auto had = [this](const FigureConfig* c) { return std::find(Had.begin(), Had.end(), c->ID) != Had.end(); };
  // A rank with fewer units than slots repeats one in the end.
  for (int i = 0; config && had(config) && i < kMaxRedraws; ++i) config = manager->GetFigureConfig(rank);
  if (!config) {
    GameLog("卡牌: 第 " + std::to_string(slot) + " 格没有可抽的随从，留空");
    return;
  }
  const FigureConfig drawn = *config;  // the pool's entry, copied before the card is made
  CreateItem(drawn);
  // Noted even when no card could be made, so later slots avoid this unit as well.
  Had.push_back(drawn.ID);
}

void SelectCardContrl::RandomCard() {
  ClearOffer();
  for (int slot = 0; slot < kSlots; ++slot) DrawSlot(slot);
}

void SelectCardContrl::ShadowRandomCard() {
  ClearOffer();
  const GameRoot* root = GameRoot::Instance.get();
  for (int id : kShadowIds) {
    if (const FigureConfig* config = root ? root->GetFigureConfig(id) : nullptr) CreateItem(*config);
    else GameLog("卡牌: 影子单位 " + std::to_string(id) + " 不在单位库中，该格留空");
    // Added even when the unit was not found, which keeps the random draws below from dealing it.
    Had.push_back(id);
  }
  // Starts after the shadow units: with two ids, random drawing begins at slot 2.
  for (int slot = static_cast<int>(std::size(kShadowIds)); slot < kSlots; ++slot) DrawSlot(slot);
}

void SelectCardContrl::TutorialRandomCard() {
  ClearOffer();
  // Read before StepAction below moves the step on. Step 10 takes the first row of ids and leaves
  // slot 2 open, unit 0; otherwise the second row is used with slot 1 open, unit 5.
  const bool first = TutorialStep() == 10;
  const int ids[2][kSlots] = {{13, 7, 0, 22}, {18, 5, 7, 30}};
  const int selectable = first ? 2 : 1;
  const GameRoot* root = GameRoot::Instance.get();
  for (int slot = 0; slot < kSlots; ++slot) {
    const int id = ids[first ? 0 : 1][slot];
    const FigureConfig* config = root ? root->GetFigureConfig(id) : nullptr;
    if (!config) {
      GameLog("卡牌: 教程单位 " + std::to_string(id) + " 不在单位库中，该格留空");
      continue;
    }
    // The other cards are shown but ignore taps, because OnPointerClick tests this flag.
    if (::SelectCard* card = CreateItem(*config)) card->CanSelect = slot == selectable;
  }
  // Comes last, so the cards are in place when the next step begins.
  if (ITutorialContrl* tutorial = Tutorial()) tutorial->StepAction();
}

::SelectCard* SelectCardContrl::CreateItem(const FigureConfig& config) {
  // Without a card row the cards hang directly under this screen.
  engine::Transform* parent = CardListRoot ? CardListRoot->transform() : transform();
  CardBase* widget = CardBase::Create(config, parent, kCardScale);
  if (!widget) {
    GameLog("卡牌: " + std::to_string(config.ID) + " 没有卡牌模板，该格留空");
    return nullptr;
  }
  widget->ShowExplain(true);
  // The number is the list's size before this card is added, so the first card is "OfferCard0".
  widget->gameObject()->SetName("OfferCard" + std::to_string(ItemList.size()));
  ::SelectCard* card = widget->gameObject()->AddComponent<::SelectCard>([&](::SelectCard& c) {
    c.m_Belonger = this;
    c.FigureConfig = config;
  });
  ItemList.push_back(widget->transform());

  // The merge mark: an unlocked target and a copy already owned.
  bool owned = false;
  if (const BattleManager* manager = BattleManager::Instance.get())
    if (ILineupCards* cards = manager->LineupCards.get())
      for (GlobalCard* c : cards->Cards()) owned = owned || c->FigureConfig.ID == config.ID;
  // The frame is more than decoration: EnterSelect reads whether it is active to decide if a merge
  // may follow.
  if (owned && !LineupContrl::UnlockedTargets(config).empty()) {
    Show(widget->PromotionFrameBig.get(), true);
    if (engine::Text* prompt = widget->PromotionPromptText.get()) prompt->gameObject()->SetActive(true);
  }
  // Repeated after each card, so the row is laid out for however many were made, even if some
  // slots stay empty.
  ArrangeCards();
  return card;
}

void SelectCardContrl::ArrangeCards() { offer_support::ArrangeRow(ItemList, CardListRoot.get(), kSlots, kDefaultCardStep); }

void SelectCardContrl::UpdateCard() {
  if (EndSelect) return;
  if (ITutorialContrl* tutorial = Tutorial(); tutorial && tutorial->GetStep() == 33) tutorial->StepAction();
  // updateCost is 0 while a free refresh is left, so this test and the payment below serve both
  // cases.
  if (BattleManager::Gold.Value() < updateCost) return;
  BattleManager::Gold.SetValue(BattleManager::Gold.Value() - updateCost);
  // The room's free refreshes go first, since those in the other slot are kept for the run. With 1
  // and 2 left, this refresh leaves 0 and 2, the next one 0 and 1.
  if (FreeRefreshes() > 0.f) AddTeamSlot(TeamSlot(kRoomFreeSlot) > 0.f ? kRoomFreeSlot : kFreeSlot, -1.f);
  // SetUpdateCost stored the last price here. After a free refresh that is 0, so baseCost applies;
  // after a paid one the same price stays. This follows the payment, so the button is judged by
  // the gold that is left.
  ShowRefreshState(UpdateCostPre != 0 ? UpdateCostPre : baseCost);
  RandomCard();
  CloseIfEmpty();
}

void SelectCardContrl::SelectCard(::SelectCard* card) {
  if (ITutorialContrl* tutorial = Tutorial()) {
    const int step = tutorial->GetStep();
    if (step == 12 || step == 23) tutorial->StepAction();
  }
  SetCurrentCard(card);
}

// Null when there is no manager or its lineup is of another type; EnterSelect then skips the
// merge.
LineupContrl* SelectCardContrl::Lineup() const {
  const BattleManager* manager = BattleManager::Instance.get();
  return manager ? dynamic_cast<LineupContrl*>(manager->LineupContrl.get()) : nullptr;
}

void SelectCardContrl::EnterSelect() {
  if (EndSelect) return;
  ::SelectCard* chosen = currentCard.get();
  if (!chosen) {
    GameLog("卡牌: 没有选中的卡牌");
    return;
  }
  // Blocks a second confirm during the wait or the merges, which would add another card. CloseUI
  // lifts it.
  EndSelect = true;
  if (ITutorialContrl* tutorial = Tutorial()) {
    const int step = tutorial->GetStep();
    if (step == 13 || step == 24) tutorial->StepAction();
  }
  // Copied, because DestroyOffered removes the card that holds it. The merge mark is read here for
  // the same reason.
  const FigureConfig config = chosen->FigureConfig;
  const CardBase* widget = Widget(chosen);
  const bool promotable = widget && widget->PromotionFrameBig && widget->PromotionFrameBig->activeSelf();
  BattleManager* manager = BattleManager::Instance.get();
  ILineupCards* cards = manager ? manager->LineupCards.get() : nullptr;
  GlobalCard* card = cards ? cards->AddItem(config) : nullptr;
  if (!cards) GameLog("卡牌: 场景没有阵容卡牌，" + std::to_string(config.ID) + " 未加入");
  // The offer's own cards go first: a close below may open the next offer at once.
  DestroyOffered();
  LineupContrl* lineup = Lineup();
  // A merge needs the switch on, a marked card, a card that was really added and a lineup to show
  // it. If one is lacking, the plain card animation runs and the screen closes after a wait.
  if (autoUpgrade && promotable && card && lineup) {
    // The merge's choice and animation show on the lineup screen, over the offer.
    if (!lineup->gameObject()->activeSelf()) {
      lineup->gameObject()->SetActive(true);
      // Remembered so that CloseUI hides the lineup just when this screen opened it.
      shownLineup_ = lineup->gameObject();
    }
    lineup->SelectCard = card;
    lineup->AutoSynthesis(card);
    // A choice between targets or a merge animation keeps the chain open; the lineup closes the
    // offer at its end.
    if (lineup->ChainPending()) lineup->InRandomCardWin = true;
    else CloseUI();
    return;
  }
  if (manager) manager->GetCardAnimation(config);
  GetItemEnd();
}

void SelectCardContrl::DestroyOffered() {
  for (const engine::Ref<engine::Transform>& t : ItemList)
    if (engine::Transform* item = t.get()) {
      item->gameObject()->SetActive(false);
      engine::Destroy(item->gameObject());
    }
  ItemList.clear();
  SetCurrentCard(nullptr);
}

// Delays the close by kGetItemWait, leaving time for the card animation; EndSelect stays set
// meanwhile.
void SelectCardContrl::GetItemEnd() { Invoke(kGetItemWait, [this] { CloseUI(); }); }

// The close event comes last because its handler may open the next offer: by then EndSelect and
// the choice are reset, and OnClose has moved on to the next weight table.
void SelectCardContrl::CloseUI() {
  if (engine::GameObject* shown = shownLineup_.get()) shown->SetActive(false);
  shownLineup_ = nullptr;
  EndSelect = false;
  SetCurrentCard(nullptr);
  OnClose();
  UICloseEvent();
}

// Moves EnterTime, which picks the weights in DrawSlot, up to the last table. With three tables it
// runs 0, 1, 2 and then stays at 2.
void SelectCardContrl::OnClose() {
  // No table to count past: the counter stays at 0.
  EnterTime = std::max(std::min(EnterTime + 1, static_cast<int>(ProbabilityDatas.size()) - 1), 0);
  GameLog("第 " + std::to_string(EnterTime) + " 次进入随机卡牌画面");
}

bool SelectCardContrl::CloseIfEmpty() {
  // After a confirm the list is empty too, as DestroyOffered cleared it. The EndSelect test keeps
  // that from closing the screen before the animation or merge is over.
  if (!ItemList.empty() || EndSelect) return false;
  GameLog("卡牌: 没有可选的卡牌，关闭");
  CloseUI();
  return true;
}

void SelectCardContrl::SetAutoUpgrade(bool on) {
  autoUpgrade = on;
  Show(AutoUpgradeSwitch.get(), on);
}

void SelectCardContrl::SetUpdateCost(int price) {
  updateCost = price;
  UpdateCostPre = price;
  if (engine::Text* t = UpdateCostText.get()) t->text = std::to_string(price);
  // Judged when the price is set, not whenever gold changes, so UpdateCard tests the gold again.
  if (engine::Button* b = UpdateCostBtn.get()) b->interactable = BattleManager::Gold.Value() >= price;
}

// Keeps the choice, confirm button, its effect and the frame in step; changing currentCard
// directly would leave them out of date. Null means no choice.
void SelectCardContrl::SetCurrentCard(::SelectCard* card) {
  currentCard = card;
  engine::Button* enter = EnterBtn.get();
  engine::RectTransform* frame = SelectCardBack.get();
  if (!card) {
    if (enter) enter->interactable = false;
    Show(EnterBtnEffect.get(), false);
    offer_support::ShowFrame(frame, nullptr);
    return;
  }
  if (enter) enter->interactable = true;
  Show(EnterBtnEffect.get(), true);
  offer_support::ShowFrame(frame, card);
}

// Gives the cards in dealt order, leaving out those that are gone. The pointers do not own the
// cards and are no longer valid after the next deal.
std::vector<::SelectCard*> SelectCardContrl::Offered() const {
  std::vector<::SelectCard*> out;
  for (const engine::Ref<engine::Transform>& t : ItemList)
    if (engine::Transform* item = t.get())
      if (auto* card = item->gameObject()->GetComponent<::SelectCard>()) out.push_back(card);
  return out;
}
