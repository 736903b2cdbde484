/*
 * Keeps a grid's slots and entries in step. UpdateItemPos drops dead entries, grows BackList to
 * whole rows and then hangs entry i under slot i. Growth stops at kMaxSlots, and Slot returns null
 * past the end, so entries beyond the last slot stay under the parent they had.
 */
#include "run/GlobalItemBase.h"

#include <algorithm>

#include "core/GameLog.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/data/Template.h"

namespace {
// A wild count (a damaged save) must not build millions of slots.
constexpr int kMaxSlots = 400;
}  // namespace

// Anything outside 1 to 64, NaN included, falls back to 4, so the division in UpdateItemBackGround
// never meets a zero.
int GlobalItemBase::Columns() const { return cell.x >= 1.f && cell.x <= 64.f ? static_cast<int>(cell.x) : 4; }

int GlobalItemBase::InitialSlots() const {
  const int rows = cell.y >= 0.f && cell.y <= 64.f ? static_cast<int>(cell.y) : 3;
  return Columns() * rows;
}

void GlobalItemBase::UpdateItemBackGround(int n) {
  const int columns = Columns();
  // Rounds up to whole rows: with 4 columns, n = 5 gives (5 + 3) / 4 * 4 = 8, and n = 0 gives 0.
  int wanted = (std::max(n, 0) + columns - 1) / columns * columns;
  if (wanted > kMaxSlots) {
    GameLog("格子数 " + std::to_string(wanted) + " 过多，按 " + std::to_string(kMaxSlots));
    wanted = kMaxSlots;
  }
  engine::Transform* root = ListRoot ? ListRoot.get() : transform();
  while (static_cast<int>(BackList.size()) < wanted) {
    engine::GameObject* slot = BackPrefab.empty() ? nullptr : engine::Instantiate(BackPrefab, root);
    if (!slot) {
      if (!BackPrefab.empty()) GameLog("格子模板 " + BackPrefab + " 缺失，使用空格子");
      slot = engine::NewObject("Slot", root);
    }
    BackList.push_back(slot->transform());
  }
}

engine::Transform* GlobalItemBase::Slot(std::size_t i) const { return i < BackList.size() ? BackList[i].get() : nullptr; }

void GlobalItemBase::PruneItems() {
  std::erase_if(ItemList, [](const engine::Ref<engine::Transform>& t) {
    return !t || t->gameObject()->destroyRequested();
  });
}

void GlobalItemBase::UpdateItemPos() {
  PruneItems();
  UpdateItemBackGround(static_cast<int>(ItemList.size()));
  for (std::size_t i = 0; i < ItemList.size(); ++i) {
    engine::Transform* slot = Slot(i);
    if (!slot) break;
    ItemList[i]->SetParent(slot, false);
    ItemList[i]->SetLocalPosition({});
  }
}
