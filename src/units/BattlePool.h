#pragma once
#include <memory>

#include "core/BasePool.h"
#include "engine/core/Transform.h"
#include "units/BattleContext.h"

// A pool of items that belong to a battle (bullets, effects): each item taken carries the pool's
// battle before it is told it was taken, so its sound already goes there.
template <class Item>
class BattlePool : public BasePool<Item> {
 public:
  std::shared_ptr<BattleContext> Battle;

  // A free or new item, under the pool's parent, already told it was taken.
  Item* CreateItem() {
    Item* item = this->Get();  // Get runs OnAllocate
    engine::Transform* parent = this->m_parent.get();
    if (item && parent && item->transform()->parent() != parent) item->transform()->SetParent(parent);
    return item;
  }

  void OnGetPoolItem(Item* item) override {
    item->Battle(Battle);
    BasePool<Item>::OnGetPoolItem(item);
  }
};
