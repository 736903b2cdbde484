/*
 * Runs a shop visit from stocking to sale. RandomItem drops the old selection, fills both shelves
 * and then rolls the discounts over the finished lists. A tapped tag calls its select method,
 * which sets currentType and fills the info pane through Selected; Buy reads that selection, moves
 * the gold and finishes in Sold. One selection frame travels between the shelf slots, so it has to
 * be parked under the shop before a slot is emptied. Close queues the next room before the event
 * queue is run.
 */
#include "run/Shop.h"

#include <algorithm>

#include "battle/BattleManager.h"
#include "battle/CatalogueSupport.h"
#include "core/GameLog.h"
#include "core/GameRoot.h"
#include "engine/core/World.h"
#include "engine/data/Template.h"
#include "engine/math/Random.h"
#include "run/GlobalSacredList.h"
#include "run/LineupContrl.h"
#include "run/OfferSupport.h"
#include "widgets/EmptyChildren.h"
#include "widgets/WidgetFactory.h"

namespace {
// Extra copies of the next relic bought.
constexpr int kRelicCopiesSlot = 10;

// Drops references whose tag no longer exists; callers run it before they dereference the entries
// of a list.
template <class Tag>
void Prune(std::vector<engine::Ref<Tag>>& list) {
  std::erase_if(list, [](const engine::Ref<Tag>& t) { return !t; });
}

// Takes out the given tag and, in the same pass, references that have gone empty.
template <class Tag>
void Remove(std::vector<engine::Ref<Tag>>& list, const Tag* tag) {
  std::erase_if(list, [tag](const engine::Ref<Tag>& t) { return !t || t.get() == tag; });
}

// The tag template of the item's rank in the slot; none (logged) without one.
template <class Tag, class Config>
Tag* NewTag(const engine::OrderedMap<RANK, std::string>* table, const char* tableName, const Config& config,
            engine::Transform* slot) {
  // The table may be null here, since the stocking methods pass null when there is no game root.
  const std::string name = widget_factory::RankTemplate(table, config.Rank, tableName);
  return widget_factory::BuildAs<Tag>(name, tableName, slot, 1.f);
}

bool Holds(const std::vector<int>& ids, int id) { return std::find(ids.begin(), ids.end(), id) != ids.end(); }

}  // namespace

void Shop::Awake() {
  // The click is taken from the Button component on the BuyButton object; without that component
  // nothing is subscribed.
  if (engine::GameObject* buy = BuyButton.get())
    if (auto* b = buy->GetComponent<engine::Button>()) b->onClick.Subscribe(this, [this] { Buy(); });
  if (engine::Button* b = CloseBtn.get()) b->onClick.Subscribe(this, [this] { Close(); });
}

// Only shows the shop. The shelves are filled by RandomItem, and the close event passed in is not
// used.
void Shop::Open(UI_CLOSE_EVENT) {
  gameObject()->SetActive(true);
  GameLog("打开商店");
}

void Shop::Talk(const std::vector<std::string>& lines) {
  if (lines.empty()) return;
  // The upper bound of Range is exclusive, so with 3 lines the index is 0, 1 or 2.
  if (engine::Text* t = TalkText.get())
    t->text = lines[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(lines.size())))];
}

// While the frame sits in a shelf slot it shares the slot's fate. Moving it back under the shop
// keeps it alive when the shelf is emptied.
void Shop::ParkSelectBack() {
  engine::RectTransform* frame = SelectBack.get();
  if (!frame) return;
  frame->gameObject()->SetActive(false);
  frame->transform()->SetParent(transform(), false);
}

// currentType keeps its value; with both references empty, Buy finds nothing selected whichever
// type it reads.
void Shop::ClearSelection() {
  currentItem = nullptr;
  currentSacred = nullptr;
  ParkSelectBack();
  if (engine::GameObject* b = BuyButton.get()) b->SetActive(false);
}

void Shop::RandomItem() {
  // The frame may lie in a slot of the last visit, which goes with its shelf.
  ClearSelection();
  if (engine::GameObject* pane = InfoRoot.get()) pane->SetActive(false);
  offer_support::EnterSelectPhase();
  Talk(StandbyText);
  StockConsumables();
  StockSacred();
  // Runs last because a discount picks from the stocked lists. Two rolls may hit the same tag,
  // which then still costs half, not a quarter.
  for (int i = 0, n = Clamped(OffNum, "OffNum"); i < n; ++i) Discount(engine::Random::Range(0, kDiscountRolls));
}

// With kMaxShelf at 8, a count of 12 becomes 8 and a count of -2 becomes 0; both are logged under
// the field's name.
int Shop::Clamped(int count, const char* field) {
  const int clamped = std::clamp(count, 0, kMaxShelf);
  if (clamped != count) GameLog(std::string("商店 ") + field + " " + std::to_string(count) + " 超出范围，按 " + std::to_string(clamped));
  return clamped;
}

engine::Transform* Shop::NewSlot(const std::string& slotTemplate, engine::Transform* shelf) {
  engine::GameObject* slot = widget_factory::Build(slotTemplate, shelf, 1.f);
  return slot ? slot->transform() : nullptr;
}

// Each slot draws a rank by weight, then an item of that rank, and skips items already on the
// shelf as far as the redraws allow. A slot that cannot be filled stays empty and the loop goes on
// with the next.
void Shop::StockConsumables() {
  EmptyChildren(ConsumablesRoot.get());
  ConsumablesItemList.clear();
  Consumables_Had.clear();
  BattleManager* manager = BattleManager::Instance.get();
  GameRoot* root = GameRoot::Instance.get();
  for (int i = 0, n = Clamped(ConsumablesNum, "ConsumablesNum"); i < n; ++i) {
    // The number is the slot's, not the position in the list: if slot 1 stays empty, the tags are
    // ShopItem0, ShopItem2 and so on.
    const std::string tagName = "ShopItem" + std::to_string(i);
    engine::Transform* slot = NewSlot(ShopArticleItemBackPrefab, ConsumablesRoot.get());
    const int rank = BattleManager::GetRank(ProbabilityData);
    const ConsumablesConfig* config = manager ? manager->GetConsumablesConfig(rank) : nullptr;
    // Redraws keep the same rank. After kMaxRedraws tries the duplicate is accepted, so a rank
    // with a single item can fill two slots with it; the limit keeps such a rank from looping
    // forever.
    for (int n = 0; config && Holds(Consumables_Had, config->ID) && n < kMaxRedraws; ++n)
      config = manager->GetConsumablesConfig(rank);
    if (!config || !slot) {
      GameLog("商店 " + tagName + " 没有可上架的消耗品，留空");
      continue;
    }
    const ConsumablesConfig item = *config;
    auto* tag = NewTag<ShopEvolutionItemBase>(root ? &root->ShopEvolutionItemRankSprite : nullptr,
                                              "ShopEvolutionItemRankSprite", item, slot);
    // The ID is recorded only once a tag exists, so an item whose tag failed can still be drawn
    // for a later slot.
    if (!tag) continue;
    tag->gameObject()->SetName(tagName);
    // Prices the tag, so it must come before the log line that reads its cost.
    tag->BaseSet(this, item);
    ConsumablesItemList.push_back(tag);
    Consumables_Had.push_back(item.ID);
    GameLog("Shop " + tagName + ": " + std::to_string(item.ID) + " " + item.Name + " 价格 " + std::to_string(tag->cost));
  }
}

// Follows the same steps as StockConsumables with its own list of IDs, so the two shelves never
// block each other's draws. The ID sits one level deeper, in SacredData.
void Shop::StockSacred() {
  EmptyChildren(SacredRoot.get());
  SacredItemList.clear();
  Sacred_Had.clear();
  BattleManager* manager = BattleManager::Instance.get();
  GameRoot* root = GameRoot::Instance.get();
  for (int i = 0, n = Clamped(SacredNum, "SacredNum"); i < n; ++i) {
    const std::string tagName = "ShopSacred" + std::to_string(i);
    engine::Transform* slot = NewSlot(ShopSacredBackPrefab, SacredRoot.get());
    const int rank = BattleManager::GetRank(ProbabilityData);
    const SacredConfig* config = manager ? manager->GetSacredConfig(rank) : nullptr;
    for (int n = 0; config && Holds(Sacred_Had, config->SacredData.ID) && n < kMaxRedraws; ++n)
      config = manager->GetSacredConfig(rank);
    if (!config || !slot) {
      GameLog("商店 " + tagName + " 没有可上架的圣物，留空");
      continue;
    }
    const SacredConfig item = *config;
    auto* tag = NewTag<ShopSacredBase>(root ? &root->ShopSacredItemRankSprite : nullptr, "ShopSacredItemRankSprite",
                                       item, slot);
    if (!tag) continue;
    tag->gameObject()->SetName(tagName);
    tag->BaseSet(this, item);
    SacredItemList.push_back(tag);
    Sacred_Had.push_back(item.SacredData.ID);
    GameLog("Shop " + tagName + ": " + std::to_string(item.SacredData.ID) + " " + item.Name + " 价格 " +
            std::to_string(tag->cost));
  }
}

// Roll 30 means a consumable, but goes to the relics when no consumable is left; roll 70 goes the
// other way round. With both shelves empty nothing is changed and a line is logged.
void Shop::Discount(int roll) {
  Prune(ConsumablesItemList);
  Prune(SacredItemList);
  bool consumable = roll < kConsumableBelow;
  if (consumable && ConsumablesItemList.empty()) consumable = false;
  if (!consumable && SacredItemList.empty()) consumable = !ConsumablesItemList.empty();
  // Needs a non-empty list of live references, which the pruning and the emptiness checks around
  // it provide.
  auto discount = [](auto& list) {
    auto* tag = list[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(list.size())))].get();
    // Assigned rather than multiplied, so repeating it on a tag changes nothing.
    tag->costOff = kDiscount;
    tag->CostUpdate();
    GameLog("Shop 打折 " + tag->gameObject()->name() + ": " + std::to_string(tag->cost));
  };
  if (consumable) discount(ConsumablesItemList);
  else if (!SacredItemList.empty()) discount(SacredItemList);
  else GameLog("商店没有商品可打折");
}

void Shop::Selected(engine::Component& tag, const std::string& icon, const std::string& name,
                    const std::string& introduction) {
  if (engine::RectTransform* frame = SelectBack.get()) {
    // Into the tag's shelf slot, at its origin and behind the tag.
    engine::Transform* slot = tag.transform()->parent();
    // A tag without a parent takes the frame itself.
    frame->transform()->SetParent(slot ? slot : tag.transform(), false);
    frame->SetAnchoredPosition({0.f, 0.f});
    frame->transform()->SetAsFirstSibling();
    frame->gameObject()->SetActive(true);
  }
  if (engine::GameObject* pane = InfoRoot.get()) pane->SetActive(true);
  if (engine::Image* i = Icon.get()) i->sprite = icon;
  if (engine::Text* t = Name.get()) t->text = name;
  if (engine::Text* t = Explain.get()) t->text = introduction;
  // The button shows only while something is selected; ClearSelection hides it again.
  if (engine::GameObject* b = BuyButton.get()) b->SetActive(true);
  Talk(SelectText);
}

void Shop::SelectEvolutionItem(ShopEvolutionItemBase* item) {
  if (!item) return;
  // currentSacred is not cleared when the player switches kinds. currentType decides which
  // reference Buy reads, so it must be set with each selection.
  currentType = 0;
  currentItem = item;
  Selected(*item, item->Config.Icon, item->Config.Name, item->Config.Introduction);
}

void Shop::SelectSacredItem(ShopSacredBase* item) {
  if (!item) return;
  currentType = 1;
  currentSacred = item;
  Selected(*item, item->Config.Icon, item->Config.Name, item->Config.Introduction);
}

// Works in a fixed order: find the selection, check the gold, find the target grid, take the gold,
// add the item, and give the gold back if the grid refuses. Each early return leaves the gold, the
// shelf and the selection as they were.
void Shop::Buy() {
  ShopSacredBase* relic = currentType == 1 ? currentSacred.get() : nullptr;
  ShopEvolutionItemBase* consumable = currentType == 1 ? nullptr : currentItem.get();
  if (!relic && !consumable) {
    GameLog("商店: 没有选中的商品");
    return;
  }
  // The price stored on the tag, which is the one the player sees; it is not worked out again
  // here.
  const int price = relic ? relic->cost : consumable->cost;
  const int gold = BattleManager::Gold.Value();
  // Having exactly the price is enough: 50 gold buys an item at 50.
  if (gold < price) {
    GameLog("金币不足 " + std::to_string(price) + " > " + std::to_string(gold));
    Talk(NoMoneyText);
    return;
  }
  BattleManager* manager = BattleManager::Instance.get();
  LineupContrl* lineup = LineupContrl::Current();
  if (relic) {
    GlobalSacredList* grid = lineup ? lineup->GlobalSacredList.get() : nullptr;
    if (!grid || !manager) {
      GameLog("场景没有圣物栏，无法购买");
      return;
    }
    const float owed = catalogue::TeamArg(manager->PlayerBuff, kRelicCopiesSlot);
    // The stored extra is added to the one being bought: 0 gives 1 copy, 2 gives 3. The cap is
    // applied before the cast, so the result is at most 9999, and a fraction such as 0.5 is cut
    // off and gives 1.
    const int copies = owed > 0.f ? static_cast<int>(std::min(owed, 9998.f)) + 1 : 1;
    const int id = relic->Config.SacredData.ID;
    // Taken before AddItem, because the acquisition effect runs inside it. Writing gold - price
    // afterwards would overwrite whatever the effect did to the gold.
    BattleManager::Gold.SetValue(gold - price);
    // The grid runs the acquisition effect; what it refuses is not paid for.
    if (!grid->AddItem({static_cast<float>(id), static_cast<float>(copies)})) {
      // Restores the amount read at the start: with 100 gold and a price of 30, the value goes to
      // 70 and back to 100.
      BattleManager::Gold.SetValue(gold);
      GameLog("圣物 " + std::to_string(id) + " 无法加入圣物栏，未购买");
      return;
    }
    // Used up only after the grid has accepted the relic, so a refused purchase keeps the extra
    // copies for the next one.
    if (owed > 0.f) catalogue::SetTeamArg(manager->PlayerBuff, kRelicCopiesSlot, 0.f);
    GameLog("购买圣物 " + std::to_string(id) + " x" + std::to_string(copies) + " 花费 " + std::to_string(price));
    // Off the list before Sold, which re-prices all listed tags and then destroys this one.
    Remove(SacredItemList, relic);
    Sold(*relic);
  } else {
    // Consumables come one at a time, and the extra copies owed for relics are neither read nor
    // spent.
    GlobalConsumablesList* grid = lineup ? lineup->GlobalConsumablesList.get() : nullptr;
    if (!grid) {
      GameLog("场景没有消耗品栏，无法购买");
      return;
    }
    const int id = consumable->Config.ID;
    BattleManager::Gold.SetValue(gold - price);
    if (!grid->AddItem({static_cast<float>(id), 1.f})) {
      BattleManager::Gold.SetValue(gold);
      GameLog("消耗品 " + std::to_string(id) + " 无法加入消耗品栏，未购买");
      return;
    }
    GameLog("购买消耗品 " + std::to_string(id) + " 花费 " + std::to_string(price));
    Remove(ConsumablesItemList, consumable);
    Sold(*consumable);
  }
}

// Expects the gold to be already paid, since the remaining prices are recoloured against it. The
// selection goes first, which brings the frame out of the sold tag's slot. Callers must not use
// the tag afterwards.
void Shop::Sold(engine::Component& tag) {
  ClearSelection();
  UpdateItemCost();
  // Out of this frame's taps at once; its slot stays.
  tag.gameObject()->SetActive(false);
  engine::Destroy(tag.gameObject());
  Talk(BuyEnd);
}

void Shop::UpdateItemCost() {
  Prune(ConsumablesItemList);
  Prune(SacredItemList);
  // Passes the stored cost back in, so only the text and its colour are refreshed; base value,
  // discount and price cut are not looked up again.
  for (auto& t : ConsumablesItemList) t->Cost(t->cost);
  for (auto& t : SacredItemList) t->Cost(t->cost);
}

void Shop::Close() {
  ParkSelectBack();
  // Queued before UICloseEvent, which runs the queue; added later, it would miss that run.
  if (BattleManager* manager = BattleManager::Instance.get()) manager->addEvent(SYS_EVENT_TYPE::ENTER_NEXT_ROOM);
  UICloseEvent();
}

void Shop::UICloseEvent() {
  // Hidden before the queue runs, so that an event which shows the shop again is not undone by
  // this line.
  gameObject()->SetActive(false);
  if (BattleManager* manager = BattleManager::Instance.get()) manager->executeEvent();
}
