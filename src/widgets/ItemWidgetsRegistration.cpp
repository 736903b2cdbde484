/*
 * Enters the item widget classes in the engine's component registry, each under a string spelled
 * like its class. The string is separate from the type, so renaming a class leaves its key
 * unchanged, and a new widget needs its own line.
 */
#include "widgets/ItemWidgetsRegistration.h"

#include "engine/data/Template.h"
#include "widgets/CardBase.h"
#include "widgets/EngravingBase.h"
#include "widgets/EvolutionItemBase.h"
#include "widgets/RewardPopups.h"
#include "widgets/SacredBase.h"
#include "widgets/SelectItemBase.h"

void RegisterItemWidgets() {
  engine::ComponentRegistry::Register<CardBase>("CardBase");
  engine::ComponentRegistry::Register<SacredBase>("SacredBase");
  engine::ComponentRegistry::Register<EvolutionItemBase>("EvolutionItemBase");
  engine::ComponentRegistry::Register<SelectItemBase>("SelectItemBase");
  engine::ComponentRegistry::Register<EngravingBase>("EngravingBase");
  engine::ComponentRegistry::Register<UI_False>("UI_False");
  engine::ComponentRegistry::Register<GeneralRewardIcon>("GeneralRewardIcon");
  engine::ComponentRegistry::Register<GetRewardEffect>("GetRewardEffect");
}
