#pragma once
#include <string>
#include <vector>

#include "battle/RunScreens.h"
#include "core/Enums.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/data/OrderedMap.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "run/ShopTags.h"

// The shop room: consumables and relics for gold, restocked at every visit, one of them at a
// discount, and a shopkeeper line that follows what the player does. Tags are named "ShopItem"+i
// (consumables) and "ShopSacred"+i (relics) by shelf slot, so that scripts can tap them. Nothing of
// the shop is saved.
class Shop : public engine::Component, public IShopScreen {
 public:
  static constexpr int kMaxRedraws = 100;
  static constexpr int kDiscountRolls = 100;  // a discount roll is 0..99
  static constexpr int kConsumableBelow = 50;  // rolls below it discount a consumable
  static constexpr float kDiscount = 0.5f;
  // The most tags a shelf holds, and discount rolls a visit makes; the counts are content.
  static constexpr int kMaxShelf = 8;

  // The tags on sale; a bought tag leaves its list.
  std::vector<engine::Ref<ShopEvolutionItemBase>> ConsumablesItemList;
  std::vector<engine::Ref<ShopSacredBase>> SacredItemList;
  int OffNum = 1;
  int ConsumablesNum = 4;
  int SacredNum = 3;
  // The rank weights of every draw.
  engine::OrderedMap<RANK, int> ProbabilityData;
  engine::Ref<engine::Transform> ConsumablesRoot;
  engine::Ref<engine::Transform> SacredRoot;
  engine::Ref<engine::RectTransform> SelectBack;
  std::string ShopArticleItemBackPrefab;
  std::string ShopSacredBackPrefab;
  engine::Ref<engine::GameObject> InfoRoot;
  engine::Ref<engine::Image> Icon;
  engine::Ref<engine::Text> Name;
  engine::Ref<engine::Text> Explain;
  engine::Ref<engine::Text> TalkText;
  engine::Ref<engine::GameObject> BuyButton;  // its Button buys
  engine::Ref<engine::Button> CloseBtn;
  std::vector<std::string> StandbyText;
  std::vector<std::string> SelectText;
  std::vector<std::string> NoMoneyText;
  std::vector<std::string> BuyEnd;
  std::vector<int> Sacred_Had;
  std::vector<int> Consumables_Had;
  int currentType = 0;  // 0 a consumable is selected, 1 a relic
  engine::Ref<ShopEvolutionItemBase> currentItem;
  engine::Ref<ShopSacredBase> currentSacred;

  template <class V>
  void Visit(V& v) {
    v("OffNum", OffNum);
    v("ConsumablesNum", ConsumablesNum);
    v("SacredNum", SacredNum);
    v("ProbabilityData", ProbabilityData);
    v("ConsumablesRoot", ConsumablesRoot);
    v("SacredRoot", SacredRoot);
    v("SelectBack", SelectBack);
    v("ShopArticleItemBackPrefab", ShopArticleItemBackPrefab);
    v("ShopSacredBackPrefab", ShopSacredBackPrefab);
    v("InfoRoot", InfoRoot);
    v("Icon", Icon);
    v("Name", Name);
    v("Explain", Explain);
    v("TalkText", TalkText);
    v("BuyButton", BuyButton);
    v("CloseBtn", CloseBtn);
    v("StandbyText", StandbyText);
    v("SelectText", SelectText);
    v("NoMoneyText", NoMoneyText);
    v("BuyEnd", BuyEnd);
  }

  void Awake() override;
  // Run start: nothing to do.
  void Init() override {}
  void Open(UI_CLOSE_EVENT closeEvent) override;
  // Stocks the shop afresh: the consumables, the relics, then the discounts.
  void RandomItem() override;
  // One discount roll: below 50 a random consumable tag, otherwise a random relic tag, at half price;
  // an empty shelf passes it to the other one.
  void Discount(int roll);
  void SelectEvolutionItem(ShopEvolutionItemBase* item);
  void SelectSacredItem(ShopSacredBase* item);
  void Buy();
  // Leaves the shop: the next map visit is queued and run.
  void Close();
  void UICloseEvent();
  // Every tag on sale re-writes its price, so its colour follows the gold.
  void UpdateItemCost();

 private:
  // A uniformly random line of the list; an empty list leaves the line as it is.
  void Talk(const std::vector<std::string>& lines);
  // The selection frame back under the shop, hidden.
  void ParkSelectBack();
  void ClearSelection();
  // The count of the template clamped to 0..kMaxShelf, logged when it is out of range.
  static int Clamped(int count, const char* field);
  void StockConsumables();
  void StockSacred();
  // An empty shelf slot of the template under the shelf; none (logged) without one.
  engine::Transform* NewSlot(const std::string& slotTemplate, engine::Transform* shelf);
  void Selected(engine::Component& tag, const std::string& icon, const std::string& name,
                const std::string& introduction);
  void Sold(engine::Component& tag);
};
