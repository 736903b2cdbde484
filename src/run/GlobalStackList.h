#pragma once
#include <string>
#include <vector>

#include "core/GameLog.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector2.h"
#include "engine/ui/Text.h"
#include "run/GlobalItemBase.h"

// A grid of item stacks, one stack per id: more of an item already held raises its count.
// Widget is the rank's stack widget (SacredBase, EvolutionItemBase).
template <class Config, class Widget>
class GlobalStackList : public GlobalItemBase {
 public:
  // The stack of the id in the slot, or more of the stack already held. Counts are whole.
  Widget* CreateItem(engine::Vector2 item, engine::Transform* slot) {
    // Saved pairs are outside input: a count must be a positive whole number a run can hold.
    if (!(item.x >= 0.f && item.x < 1e6f && item.y >= 1.f && item.y <= 9999.f)) {
      GameLog("物品 (" + std::to_string(item.x) + ", " + std::to_string(item.y) + ") 无效，跳过");
      return nullptr;
    }
    const int id = static_cast<int>(item.x);
    const int count = static_cast<int>(item.y);
    if (Widget* held = Find(id)) {
      held->ItemNum(held->ItemNum() + count);
      CountChanged(false);
      return held;
    }
    const Config* config = Library(id);
    if (!config) return nullptr;
    Widget* widget = Widget::Create(*config, slot ? slot : transform(), kStackScale);
    if (!widget) return nullptr;
    widget->ItemNum(count);
    Bind(*widget, *config);
    stacks_.push_back({id, widget});
    ItemList.push_back(widget->transform());
    updateTitleText();
    CountChanged(true);
    return widget;
  }
  Widget* AddItem(engine::Vector2 item) {
    PruneStacks();
    const int n = static_cast<int>(ItemList.size());
    if (static_cast<int>(BackList.size()) < n + 1) UpdateItemBackGround(n + 1);
    Widget* widget = CreateItem(item, Slot(ItemList.size()));
    if (widget) Acquired(item);
    return widget;
  }
  // Every stack as (id, count), in grid order.
  std::vector<engine::Vector2> Items() {
    PruneStacks();
    std::vector<engine::Vector2> out;
    for (const Stack& s : stacks_) out.push_back({static_cast<float>(s.id), static_cast<float>(s.widget->ItemNum())});
    return out;
  }
  void updateTitleText() {
    int total = 0;
    for (const engine::Vector2& item : Items()) total += static_cast<int>(item.y);
    if (engine::Text* t = Number.get()) t->text = "x" + std::to_string(total);
  }

 protected:
  static constexpr float kStackScale = 0.6f;
  struct Stack {
    int id = 0;
    engine::Ref<Widget> widget;
  };

  virtual const Config* Library(int id) const = 0;
  // The stacks changed: a new one (`created`) or a count.
  virtual void CountChanged(bool created) { (void)created; }
  // A new stack's widget learns of its item, so a tap opens its detail panel.
  virtual void Bind(Widget& widget, const Config& config) {
    (void)widget;
    (void)config;
  }
  // An item newly gained (not a saved one rebuilt).
  virtual void Acquired(engine::Vector2 item) { (void)item; }

  Widget* Find(int id) {
    PruneStacks();
    for (const Stack& s : stacks_)
      if (s.id == id) return s.widget.get();
    return nullptr;
  }
  // A stack used up leaves the grid, and the rest move up.
  void PruneStacks() {
    const std::size_t before = stacks_.size();
    std::erase_if(stacks_, [](const Stack& s) { return !s.widget || s.widget->gameObject()->destroyRequested(); });
    if (stacks_.size() != before) UpdateItemPos();
  }

  std::vector<Stack> stacks_;
};
