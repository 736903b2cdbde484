/*
 * Runs the offers in which the player picks one item. A template holds the whole flow, and the
 * derived classes supply the Kind values, the draw by rank, the look-up by id and the giving. Open
 * rolls the items through RandomItem and closes again if none came out. EnterSelect hides the
 * screen for the reveal, after which GetItemEnd gives the item, advances the visit counter and
 * fires the close event. That counter, EnterTime, ties one visit to the next, as DrawSlot picks
 * its weights by it.
 */
#include "run/SelectItemOffers.h"

#include <algorithm>
#include <string>

#include "battle/BattleManager.h"
#include "battle/CatalogueSupport.h"
#include "core/GameLog.h"
#include "core/GameRoot.h"
#include "engine/input/Input.h"
#include "run/GlobalSacredList.h"
#include "run/LineupContrl.h"
#include "run/OfferSupport.h"
#include "widgets/SelectItemBase.h"

namespace {

// Null without a manager or a battle screen, so callers have to test the result.
IBattleScreen* BattleScreen() {
  const BattleManager* manager = BattleManager::Instance.get();
  return manager ? manager->BattleUI.get() : nullptr;
}

}  // namespace

template <class Config, class Handler>
void DrawnItemOffer<Config, Handler>::Awake() {
  ItemOffer::Awake();
  if (engine::Button* b = SkipBtn.get()) b->onClick.Subscribe(this, [this] { Skip(); });
}

template <class Config, class Handler>
void DrawnItemOffer<Config, Handler>::Update() {
  // Developer aids.
  if (engine::Input::GetKeyDown(engine::KeyCode::KeypadEnter)) OnClose();
  // Rerolls by weights directly, so it neither shows the tutorial's fixed items nor spends an owed
  // blessing.
  if (engine::Input::GetKeyDown(engine::KeyCode::Space)) {
    GameLog("刷新");
    NormalRandomItem();
    CloseIfEmpty();
  }
}

template <class Config, class Handler>
void DrawnItemOffer<Config, Handler>::Open(UI_CLOSE_EVENT closeEvent) {
  gameObject()->SetActive(true);
  offer_support::EnterSelectPhase();
  // Must come before the roll, because CloseIfEmpty may fire UICloseEvent within this same call.
  SetCloseData(closeEvent);
  RandomItem();
  CloseIfEmpty();
}

// Had is emptied together with the items: ids left over from an earlier roll would count as
// duplicates and be redrawn in the new one.
template <class Config, class Handler>
void DrawnItemOffer<Config, Handler>::ClearOffer() {
  ClearItems();
  Had.clear();
}

// Tries three sources in order: the tutorial's fixed items, an owed blessing, then the weighted
// draw. A tutorial offer returns first and so leaves the owed count untouched.
template <class Config, class Handler>
void DrawnItemOffer<Config, Handler>::RandomItem() {
  const Kind& k = kind();
  if (offer_support::TutorialStep() == k.tutorialStep) {
    ClearOffer();
    for (int id : k.tutorialIds) CreateFixed(id);
    return;
  }
  BattleManager* manager = BattleManager::Instance.get();
  // The team slot counts the single-item offers still owed, and each one spends 1. With 2 owed and
  // none added, the next two rolls outside the tutorial show only the blessing item and the third
  // is a normal draw.
  if (manager && catalogue::TeamArg(manager->PlayerBuff, k.blessingSlot) > 0.f) {
    ClearOffer();
    CreateFixed(k.blessingId);
    catalogue::AddTeamArg(manager->PlayerBuff, k.blessingSlot, -1.f);
    return;
  }
  NormalRandomItem();
}

template <class Config, class Handler>
void DrawnItemOffer<Config, Handler>::NormalRandomItem() {
  ClearOffer();
  for (int slot = 0; slot < kSlots; ++slot) DrawSlot(slot);
}

// Rolls a rank from the slot's weights, then draws an item of that rank. The rank is rolled once
// and kept for the redraws, so avoiding duplicates does not shift the odds between ranks.
template <class Config, class Handler>
void DrawnItemOffer<Config, Handler>::DrawSlot(int slot) {
  const std::string where = std::string(kind().name) + ": 第 " + std::to_string(slot) + " 格";
  // Stays 0 when the slot has no weights, so the slot still draws, from the common rank.
  int rank = 0;
  if (const optionProbabilityData* weights =
          offer_support::SlotWeights(ProbabilityDatas, BossProbabilityDatas, EnterTime, slot))
    rank = BattleManager::GetRank(weights->probability);
  else GameLog(where + "没有权重表，抽普通");
  const Config* config = Draw(rank);
  // Duplicates are told by id. If a rank holds one item and two slots roll it, the second slot
  // redraws up to kMaxRedraws times and then accepts the repeat; without that limit the loop would
  // never end.
  auto had = [this](const Config* c) { return std::find(Had.begin(), Had.end(), OfferId(*c)) != Had.end(); };
  // A rank with fewer items than slots repeats one in the end.
  for (int i = 0; config && had(config) && i < kMaxRedraws; ++i) config = Draw(rank);
  if (!config) {
    GameLog(where + "没有可抽的物品，留空");
    return;
  }
  const Config drawn = *config;
  CreateItem(drawn);
  // Recorded even when CreateItem made no widget, so later slots try to avoid an item that cannot
  // be shown.
  Had.push_back(OfferId(drawn));
}

// A missing id is not replaced by a random item: if one of three tutorial ids is unknown, the
// offer shows two.
template <class Config, class Handler>
void DrawnItemOffer<Config, Handler>::CreateFixed(int id) {
  if (const Config* config = Fixed(id)) {
    CreateItem(*config);
    Had.push_back(id);
  } else {
    GameLog(std::string(kind().name) + " " + std::to_string(id) + " 不在库中，该格留空");
  }
}

template <class Config, class Handler>
Handler* DrawnItemOffer<Config, Handler>::CreateItem(const Config& config) {
  SelectItemBase* widget = SelectItemBase::Create(config, Row());
  if (!widget) {
    GameLog(std::string(kind().name) + " " + std::to_string(OfferId(config)) + " 没有选项模板，该格留空");
    return nullptr;
  }
  if (engine::Text* tag = widget->Tag.get()) tag->text = kind().tag;
  return AddItem<Handler>(*widget, config, kSlots);
}

template <class Config, class Handler>
void DrawnItemOffer<Config, Handler>::EnterSelect() {
  // The selection is held by its base type. The cast gives null both for no selection and for a
  // widget of another kind, so one test covers both.
  auto* chosen = dynamic_cast<Handler*>(currentSelectItem.get());
  if (!chosen) {
    GameLog(std::string(kind().name) + ": 没有选中的物品");
    return;
  }
  // The reveal's end gives the item (GetItemEnd).
  gameObject()->SetActive(false);
  BattleManager* manager = BattleManager::Instance.get();
  // The selection is kept during the reveal because GetItemEnd reads it. If no reveal starts there
  // is no end to wait for, so the item is given at once.
  if (!manager || !manager->GetItemAnimation(chosen->Config)) GetItemEnd();
}

template <class Config, class Handler>
void DrawnItemOffer<Config, Handler>::GetItemEnd() {
  auto* chosen = dynamic_cast<Handler*>(currentSelectItem.get());
  if (!chosen) {
    GameLog(std::string(kind().name) + ": 没有选中的物品，无法获得");
    return;
  }
  // A copy, so the record being given does not depend on the widget while Give runs.
  const Config taken = chosen->Config;
  Give(taken);
  // With the selection cleared, a repeated call stops at the test above and does not give the item
  // twice.
  SetCurrentItem(nullptr);
  OnClose();
  UICloseEvent();
}

template <class Config, class Handler>
void DrawnItemOffer<Config, Handler>::Skip() {
  GameLog("跳过" + std::string(kind().name));
  SetCurrentItem(nullptr);
  UICloseEvent();
}

// Moves one row on per call and stays on the last: with five rows 3 becomes 4 and 4 stays 4. With
// no rows min(1, -1) gives -1, which max lifts to 0.
template <class Config, class Handler>
void DrawnItemOffer<Config, Handler>::OnClose() {
  // No table to count past: the counter stays at 0.
  EnterTime = std::max(std::min(EnterTime + 1, static_cast<int>(ProbabilityDatas.size()) - 1), 0);
  GameLog("第 " + std::to_string(EnterTime) + " 次进入随机" + kind().name + "画面");
}

template <class Config, class Handler>
bool DrawnItemOffer<Config, Handler>::CloseIfEmpty() {
  if (!ItemList.empty()) return false;
  GameLog(std::string(kind().name) + ": 没有可选的物品，关闭");
  // An empty offer still counts as a visit, so the next one uses the next row of weights.
  OnClose();
  UICloseEvent();
  return true;
}

// The member bodies are in this source file, so the template has to be instantiated here for each
// pair in use. An offer of another item type needs its own line, or its members will not link.
template class DrawnItemOffer<ConsumablesConfig, SelectConsumables>;
template class DrawnItemOffer<SacredConfig, SelectSacred>;

// Tutorial step 29 offers consumables 5, 3 and 4: battle 3's rewards are taken then (step 27 still
// waits for the card drop before that fight). Slot 17 owes greed offers of consumable 16.
const SelectConsumablesContrl::Kind& SelectConsumablesContrl::kind() const {
  // Built on the first call and shared by later ones, so the returned reference stays valid.
  static const Kind k{"消耗品", "消耗品", 29, {5, 3, 4}, 17, 16};
  return k;
}

const ConsumablesConfig* SelectConsumablesContrl::Draw(int rank) const {
  const BattleManager* manager = BattleManager::Instance.get();
  return manager ? manager->GetConsumablesConfig(rank) : nullptr;
}

const ConsumablesConfig* SelectConsumablesContrl::Fixed(int id) const {
  const GameRoot* root = GameRoot::Instance.get();
  return root ? root->ConsumablesLibConfig.Get(id) : nullptr;
}

void SelectConsumablesContrl::Give(const ConsumablesConfig& config) {
  const std::string id = std::to_string(config.ID);
  LineupContrl* lineup = LineupContrl::Current();
  GlobalConsumablesList* grid = lineup ? lineup->GlobalConsumablesList.get() : nullptr;
  if (!grid) {
    GameLog("场景没有消耗品栏，消耗品 " + id + " 未给出");
    return;
  }
  // The id is passed as a float, which is exact for whole numbers up to 16,777,216. If the grid
  // refuses the item, no gain is logged and nothing pops, yet GetItemEnd still closes the offer.
  if (!grid->AddItem({static_cast<float>(config.ID), 1.f})) return;
  GameLog("获得消耗品 " + id);
  IBattleScreen* screen = BattleScreen();
  // The pop only follows a successful AddItem; if it fails, that is logged and the item is not
  // taken back.
  if (!screen || !screen->PopArticle(config.ID)) GameLog("消耗品栏没有 " + id + " 可弹出");
}

// Tutorial step 7 offers relics 6, 8 and 1; slot 16 owes shadow offers of relic 38.
const SelectSacredContrl::Kind& SelectSacredContrl::kind() const {
  static const Kind k{"圣物", "圣 物", 7, {6, 8, 1}, 16, 38};
  return k;
}

const SacredConfig* SelectSacredContrl::Draw(int rank) const {
  const BattleManager* manager = BattleManager::Instance.get();
  return manager ? manager->GetSacredConfig(rank) : nullptr;
}

const SacredConfig* SelectSacredContrl::Fixed(int id) const {
  const GameRoot* root = GameRoot::Instance.get();
  return root ? root->SacredLibConfig.Get(id) : nullptr;
}

void SelectSacredContrl::Give(const SacredConfig& config) {
  // A relic's id sits in its SacredData, not on the configuration itself as with consumables.
  const int relic = config.SacredData.ID;
  const std::string id = std::to_string(relic);
  LineupContrl* lineup = LineupContrl::Current();
  GlobalSacredList* grid = lineup ? lineup->GlobalSacredList.get() : nullptr;
  if (!grid) {
    GameLog("场景没有圣物栏，圣物 " + id + " 未给出");
    return;
  }
  // The grid runs the acquisition effect and rebuilds the friendly phase lists.
  if (!grid->AddItem({static_cast<float>(relic), 1.f})) return;
  GameLog("获得圣物 " + id);
  IBattleScreen* screen = BattleScreen();
  // As with consumables, the relic has already been added, so a failed pop changes only the log.
  if (!screen || !screen->PopSacred(relic)) GameLog("圣物栏没有 " + id + " 可弹出");
}
