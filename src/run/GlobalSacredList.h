#pragma once
#include "core/ItemConfigs.h"
#include "run/GlobalStackList.h"
#include "widgets/EvolutionItemBase.h"
#include "widgets/SacredBase.h"

// The run's relics. The battle manager's relic list mirrors the grid, so that the phase lists and
// the run save read what the player holds.
class GlobalSacredList : public GlobalStackList<SacredConfig, SacredBase> {
 public:
  // The relics of the run's relic list.
  void Init();

 protected:
  const SacredConfig* Library(int id) const override;
  void CountChanged(bool created) override;
};

// The run's consumables.
class GlobalConsumablesList : public GlobalStackList<ConsumablesConfig, EvolutionItemBase> {
 public:
  void Init();

 protected:
  const ConsumablesConfig* Library(int id) const override;
  void CountChanged(bool created) override;
};
