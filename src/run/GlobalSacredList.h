#pragma once
#include "core/ItemConfigs.h"
#include "engine/ui/Button.h"
#include "run/GlobalStackList.h"
#include "widgets/EvolutionItemBase.h"
#include "widgets/SacredBase.h"

class LineupContrl;

// An item stack of a lineup grid: a tap shows the item's detail panel.
template <class ItemConfig>
class GlobalStackItem : public engine::Component {
 public:
  engine::Ref<GlobalItemBase> m_Belonger;  // the grid
  ItemConfig Config;

  void init() {
    if (auto* button = gameObject()->template GetComponent<engine::Button>()) button->onClick.Subscribe(this, [this] { Select(); });
  }
  void Select();
};

template <>
void GlobalStackItem<SacredConfig>::Select();
template <>
void GlobalStackItem<ConsumablesConfig>::Select();

class GlobalSacred : public GlobalStackItem<SacredConfig> {};
class GlobalConsumables : public GlobalStackItem<ConsumablesConfig> {};

// The run's relics. The battle manager's relic list mirrors the grid, so that the phase lists and
// the run save read what the player holds.
class GlobalSacredList : public GlobalStackList<SacredConfig, SacredBase> {
 public:
  // The relics of the run's relic list.
  void Init();

 protected:
  const SacredConfig* Library(int id) const override;
  void CountChanged(bool created) override;
  void Bind(SacredBase& widget, const SacredConfig& config) override;
  void Acquired(engine::Vector2 item) override;
};

// The run's consumables.
class GlobalConsumablesList : public GlobalStackList<ConsumablesConfig, EvolutionItemBase> {
 public:
  void Init();
  // One of the stack used: its count falls by one, and a stack used up leaves the grid. False
  // when the grid holds none of the id.
  bool Spend(int id);
  // Every stack's inventory entry, in grid order.
  std::vector<GlobalConsumables*> Entries();

 protected:
  const ConsumablesConfig* Library(int id) const override;
  void CountChanged(bool created) override;
  void Bind(EvolutionItemBase& widget, const ConsumablesConfig& config) override;
};
