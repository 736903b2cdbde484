/*
 * Enters the item widgets, the lineup grids and the lineup screen in the engine's component
 * registry under string keys.
 */
#include "run/ItemWidgetsRegistration.h"

#include "engine/data/Template.h"
#include "run/CardBase.h"
#include "run/EngravingBase.h"
#include "run/EvolutionItemBase.h"
#include "run/GlobalCardList.h"
#include "run/GlobalSacredList.h"
#include "run/LineupContrl.h"
#include "run/SacredBase.h"
#include "run/SelectItemBase.h"

void RegisterItemWidgets() {
  // Each key repeats the class name but is a separate string: renaming a class doesn't change its
  // key, and data that refers to a component by its key stops matching once the string is edited.
  engine::ComponentRegistry::Register<CardBase>("CardBase");
  engine::ComponentRegistry::Register<SacredBase>("SacredBase");
  engine::ComponentRegistry::Register<EvolutionItemBase>("EvolutionItemBase");
  engine::ComponentRegistry::Register<SelectItemBase>("SelectItemBase");
  engine::ComponentRegistry::Register<EngravingBase>("EngravingBase");
  // The lineup's grid and screen hold these widgets.
  engine::ComponentRegistry::Register<GlobalCardList>("GlobalCardList");
  engine::ComponentRegistry::Register<GlobalSacredList>("GlobalSacredList");
  engine::ComponentRegistry::Register<GlobalConsumablesList>("GlobalConsumablesList");
  engine::ComponentRegistry::Register<LineupContrl>("LineupContrl");
}
