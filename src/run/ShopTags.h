#pragma once
#include <string>

#include "core/Enums.h"
#include "core/ItemConfigs.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/data/OrderedMap.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

class Shop;
class GameRoot;

// The price of a shop item: the rank's base value times the price factor, less the player's shop
// price cut, truncated; never below 1.
int ShopPrice(int base, float cut, float costOff);
// The discount badge's text for a price factor below 1 ("50%\nOFF"); empty for none.
std::string ShopBadgeText(float costOff);

// A price tag on a shop shelf: name, icon, price and the discount badge (the parent of
// costOffText, hidden in the template). A tap selects it on its shop.
template <class ItemConfig>
class ShopTag : public engine::Component, public engine::IPointerClickHandler {
 public:
  engine::Ref<Shop> belonger;
  engine::Ref<engine::Text> NameText;
  engine::Ref<engine::Image> Image;
  engine::Ref<engine::Text> costText;
  engine::Ref<engine::Text> costOffText;
  ItemConfig Config;
  float costOff = 1.f;
  int cost = 0;

  template <class V>
  void Visit(V& v) {
    v("NameText", NameText);
    v("Image", Image);
    v("costText", costText);
    v("costOffText", costOffText);
    v("costOff", costOff);
  }

  // Stores the shop and the item, shows its name and icon, and prices it.
  void BaseSet(Shop* shop, const ItemConfig& config);
  // The price from the rank's base value, the factor and the price cut; the badge follows the factor.
  void CostUpdate();
  int Cost() const { return cost; }
  // Writes the price, white while the player's gold covers it, red otherwise.
  void Cost(int value);
  virtual void Select() = 0;
  void OnPointerClick(engine::PointerEventData&) override { Select(); }

 protected:
  virtual const engine::OrderedMap<RANK, int>& ValueBase(const GameRoot& root) const = 0;
  virtual const char* ValueBaseName() const = 0;
};

// A consumable's price tag.
class ShopEvolutionItemBase : public ShopTag<ConsumablesConfig> {
 public:
  void Select() override;

 protected:
  const engine::OrderedMap<RANK, int>& ValueBase(const GameRoot& root) const override;
  const char* ValueBaseName() const override { return "ConsumablesValueBase"; }
};

// A relic's price tag.
class ShopSacredBase : public ShopTag<SacredConfig> {
 public:
  void Select() override;

 protected:
  const engine::OrderedMap<RANK, int>& ValueBase(const GameRoot& root) const override;
  const char* ValueBaseName() const override { return "SacredValueBase"; }
};
