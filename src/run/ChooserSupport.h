#pragma once
#include <functional>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "run/OfferSupport.h"

// What the room choosers share: entries that a tap selects, and Enter that only a selection turns on.
namespace chooser_support {

// A tap on the entry's button runs `select`.
inline void BindTap(engine::Component& entry, std::function<void()> select) {
  if (auto* button = entry.gameObject()->GetComponent<engine::Button>()) button->onClick.Subscribe(&entry, std::move(select));
}

// Enter on and the frame on the item; Enter off and the frame hidden for none.
inline void ShowSelection(engine::Button* enter, engine::RectTransform* frame, const engine::Component* item) {
  if (enter) enter->interactable = item != nullptr;
  offer_support::ShowFrame(frame, item);
}

// The entries of the created transforms, in creation order.
template <class Entry>
std::vector<Entry*> EntriesOf(const std::vector<engine::Ref<engine::Transform>>& items) {
  std::vector<Entry*> entries;
  for (const auto& t : items)
    if (t)
      if (auto* entry = t->gameObject()->GetComponent<Entry>()) entries.push_back(entry);
  return entries;
}

}  // namespace chooser_support
