#pragma once
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/math/Vector2.h"
#include "engine/ui/Text.h"

// A grid of the lineup screen: entry i sits in slot i; slots come in whole rows and are never
// removed, so the grid only grows.
class GlobalItemBase : public engine::Component {
 public:
  engine::Ref<engine::Component> m_Belonger;  // the LineupContrl
  engine::Ref<engine::Transform> ListRoot;
  std::vector<engine::Ref<engine::Transform>> ItemList;
  std::string BackPrefab;
  std::vector<engine::Ref<engine::Transform>> BackList;
  engine::Vector2 cell{4.f, 3.f};  // columns, and rows of the initial grid
  engine::Ref<engine::Text> Number;  // the count text

  template <class V>
  void Visit(V& v) {
    v("ListRoot", ListRoot);
    v("BackPrefab", BackPrefab);
    v("cell", cell);
    v("Number", Number);
  }

  // Slots until the grid holds n entries in whole rows.
  void UpdateItemBackGround(int n);
  // Every entry onto its slot.
  void UpdateItemPos();
  // Slot i, or none.
  engine::Transform* Slot(std::size_t i) const;
  // The initial grid's size: columns x rows.
  int InitialSlots() const;

 protected:
  // Entries destroyed elsewhere leave the list.
  void PruneItems();
  int Columns() const;
};
