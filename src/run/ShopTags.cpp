/*
 * Works out what a shelf tag costs and shows it. BaseSet stores the item and calls CostUpdate,
 * which gathers the base value, the price cut and the factor, has ShopPrice combine them and lets
 * Cost write the result. The shop calls CostUpdate again after a discount, and Cost alone when
 * only the gold has changed.
 */
#include "run/ShopTags.h"

#include <cmath>

#include "battle/BattleManager.h"
#include "battle/CatalogueSupport.h"
#include "core/GameLog.h"
#include "core/GameRoot.h"
#include "engine/data/Format.h"
#include "run/Shop.h"
#include "widgets/WidgetParts.h"

namespace {
// The shop price cut's team slot.
constexpr int kPriceCutSlot = 2;
// Far above any price; keeps a hostile cut from overflowing the cast.
constexpr float kPriceCeiling = 1e9f;

// Two overloads, so that the shared template can ask either kind of item for its name.
const std::string& ItemName(const ConsumablesConfig& c) { return c.Name; }
const std::string& ItemName(const SacredConfig& c) { return c.Name; }
}  // namespace

int ShopPrice(int base, float cut, float costOff) {
  // The factor applies before the cut: base 75 at factor 0.5 with a cut of 10 gives 37.5 - 10 =
  // 27.5, so the price is 27.
  const float v = std::trunc(costOff * static_cast<float>(base) - cut);
  // Written as a negated comparison because a comparison with NaN is false. A cut larger than the
  // price, such as 20 - 30, also ends here.
  if (!(v >= 2.f)) return 1;  // also NaN
  return static_cast<int>(std::fmin(v, kPriceCeiling));
}

std::string ShopBadgeText(float costOff) {
  // A factor of 1 or more, or NaN, gives the empty text that CostUpdate takes as the sign to hide
  // the badge.
  if (!(costOff < 1.f)) return "";
  return engine::Format::General(costOff * 100.f) + "%\nOFF";
}

template <class ItemConfig>
void ShopTag<ItemConfig>::BaseSet(Shop* shop, const ItemConfig& config) {
  belonger = shop;
  // Stored before CostUpdate, which looks up the price by Config.Rank. costOff is left alone, so a
  // factor already on the tag counts.
  Config = config;
  widget_parts::SetText(NameText, ItemName(config), *this, "NameText");
  widget_parts::SetSprite(Image, config.Icon, *this, "Image");
  CostUpdate();
}

template <class ItemConfig>
void ShopTag<ItemConfig>::CostUpdate() {
  // Stays 0 without a game root or an entry for the rank; with no price cut the tag then costs 1.
  int base = 0;
  float cut = 0.f;
  if (const GameRoot* root = GameRoot::Instance.get()) {
    const auto& table = ValueBase(*root);
    if (auto it = table.find(Config.Rank); it != table.end()) base = it->second;
    else GameLog(std::string(ValueBaseName()) + " 没有品级 " + std::to_string(static_cast<int>(Config.Rank)) + " 的价格");
  }
  if (const BattleManager* manager = BattleManager::Instance.get()) cut = catalogue::TeamArg(manager->PlayerBuff, kPriceCutSlot);
  Cost(ShopPrice(base, cut, costOff));
  const std::string badge = ShopBadgeText(costOff);
  if (!badge.empty()) widget_parts::SetText(costOffText, badge, *this, "costOffText");
  if (engine::Text* text = costOffText.get())
    if (engine::Transform* parent = text->transform()->parent()) parent->gameObject()->SetActive(!badge.empty());
}

template <class ItemConfig>
void ShopTag<ItemConfig>::Cost(int value) {
  cost = value;
  widget_parts::SetText(costText, std::to_string(value), *this, "costText");
  // The colour is fixed at the time of the call and does not follow later gold changes by itself.
  if (engine::Text* text = costText.get())
    text->color = BattleManager::Gold.Value() >= value ? engine::Color::White() : engine::Color::Red();
}

// The member bodies are defined in this source file, so each item type has to be instantiated here
// for other files to link against it.
template class ShopTag<ConsumablesConfig>;
template class ShopTag<SacredConfig>;

void ShopEvolutionItemBase::Select() {
  // The shop is set by BaseSet; a tap on a tag without one is ignored.
  if (Shop* shop = belonger.get()) shop->SelectEvolutionItem(this);
}

const engine::OrderedMap<RANK, int>& ShopEvolutionItemBase::ValueBase(const GameRoot& root) const {
  return root.ConsumablesValueBase;
}

void ShopSacredBase::Select() {
  if (Shop* shop = belonger.get()) shop->SelectSacredItem(this);
}

const engine::OrderedMap<RANK, int>& ShopSacredBase::ValueBase(const GameRoot& root) const {
  return root.SacredValueBase;
}
