#pragma once
#include <string>
#include <vector>

#include "battle/RunScreens.h"
#include "battle/UIBase.h"
#include "core/ItemConfigs.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/RectTransform.h"
#include "widgets/ItemInfoWidget.h"

class ItemOffer;

// An offered item's id: a consumable's ID, a relic's or an engraving's SacredData.ID.
inline int OfferId(const ConsumablesConfig& c) { return c.ID; }
inline int OfferId(const SacredConfig& c) { return c.SacredData.ID; }
inline int OfferId(const EngravingConfig& c) { return c.SacredData.ID; }

// An offered item: a tap selects it on its offer.
class OfferItemHandler : public engine::Component, public engine::IPointerClickHandler {
 public:
  engine::Ref<ItemOffer> m_Belonger;

  void init(ItemOffer* owner) { m_Belonger = owner; }
  void OnPointerClick(engine::PointerEventData& e) override;
};

template <class ItemConfig>
class OfferItemOf : public OfferItemHandler {
 public:
  ItemConfig Config;
};

class SelectConsumables : public OfferItemOf<ConsumablesConfig> {};
class SelectSacred : public OfferItemOf<SacredConfig> {};
class SelectEngraving : public OfferItemOf<EngravingConfig> {};

// A pick-one item offer: the offered widgets side by side under their root, a selection frame
// and the take button, which is live only while an item is selected. Widgets are named "Item"+i
// in slot order, so that scripts can tap them.
class ItemOffer : public UIBase, public virtual IRunScreen {
 public:
  static constexpr float kDefaultItemStep = 360.f;

  engine::Ref<engine::RectTransform> ItemListRoot;
  std::vector<engine::Ref<engine::Transform>> ItemList;
  engine::Ref<engine::RectTransform> SelectBack;
  engine::Ref<engine::Button> EnterBtn;

  template <class V>
  void Visit(V& v) {
    UIBase::Visit(v);
    v("ItemListRoot", ItemListRoot);
    v("SelectBack", SelectBack);
    v("EnterBtn", EnterBtn);
  }

  void Awake() override;
  // Run start: nothing selected, so the take button is off.
  void Init() override { SetCurrentItem(nullptr); }

  OfferItemHandler* GetCurrentItem() const { return currentSelectItem.get(); }
  void SetCurrentItem(OfferItemHandler* item);
  void SelectItem(OfferItemHandler* item) { SetCurrentItem(item); }
  virtual void EnterSelect() = 0;
  virtual void GetItemEnd() = 0;

  // The offered items, in slot order.
  template <class Handler>
  std::vector<Handler*> Offered() const {
    std::vector<Handler*> out;
    for (const engine::Ref<engine::Transform>& t : ItemList)
      if (engine::Transform* item = t.get())
        if (auto* h = item->gameObject()->GetComponent<Handler>()) out.push_back(h);
    return out;
  }

 protected:
  engine::Ref<OfferItemHandler> currentSelectItem;

  // The selection cleared, every widget destroyed and the list emptied.
  void ClearItems();
  // The widget's click handler of the configuration, its name and its place in the row.
  template <class Handler, class Config>
  Handler* AddItem(ItemInfoWidget& widget, const Config& config, int slots) {
    Handler* handler = widget.gameObject()->AddComponent<Handler>([&](Handler& h) {
      h.init(this);
      h.Config = config;
    });
    Place(widget, OfferId(config), config.Name, slots);
    return handler;
  }
  engine::Transform* Row() { return ItemListRoot ? ItemListRoot->transform() : transform(); }

 private:
  // Logged as "<offer> Item<i>: <id> <name>".
  void Place(ItemInfoWidget& widget, int id, const std::string& name, int slots);
};
