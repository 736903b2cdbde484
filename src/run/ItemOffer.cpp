/*
 * Handles the selection and the row of widgets of a pick-one offer. A tap reaches SelectItem
 * through the widget's handler, and SetCurrentItem keeps the stored item, the take button and the
 * frame in agreement.
 */
#include "run/ItemOffer.h"

#include <string>

#include "core/GameLog.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "run/OfferSupport.h"

void OfferItemHandler::OnPointerClick(engine::PointerEventData&) {
  if (ItemOffer* offer = m_Belonger.get()) offer->SelectItem(this);
}

void ItemOffer::Awake() {
  if (engine::Button* b = EnterBtn.get()) b->onClick.Subscribe(this, [this] { EnterSelect(); });
}

void ItemOffer::SetCurrentItem(OfferItemHandler* item) {
  currentSelectItem = item;
  if (engine::Button* enter = EnterBtn.get()) enter->interactable = item != nullptr;
  offer_support::ShowFrame(SelectBack.get(), item);
}

void ItemOffer::ClearItems() {
  // The selection goes first, so the frame and the take button let go of a widget before it is
  // destroyed.
  SetCurrentItem(nullptr);
  if (ItemListRoot) {
    offer_support::ClearRow(ItemListRoot.get());
  } else {
    for (const engine::Ref<engine::Transform>& t : ItemList)
      if (engine::Transform* item = t.get()) {
        // Hidden first, so the widget is out of sight even if its destruction takes effect later.
        item->gameObject()->SetActive(false);
        engine::Destroy(item->gameObject());
      }
  }
  ItemList.clear();
}

void ItemOffer::Place(ItemInfoWidget& widget, int id, const std::string& name, int slots) {
  widget.ShowExplain();
  GameLog(gameObject()->name() + " Item" + std::to_string(ItemList.size()) + ": " + std::to_string(id) + " " + name);
  // The size is still this widget's own index here, so names start at Item0; pushing it first
  // would shift them by one.
  widget.gameObject()->SetName("Item" + std::to_string(ItemList.size()));
  ItemList.push_back(widget.transform());
  offer_support::ArrangeRow(ItemList, ItemListRoot.get(), slots, kDefaultItemStep);
}
