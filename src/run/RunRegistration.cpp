#include "run/RunRegistration.h"

#include "engine/data/Template.h"
#include "run/GlobalCardList.h"
#include "run/GlobalSacredList.h"
#include "run/LineupContrl.h"

void RegisterRunScreens() {
  engine::ComponentRegistry::Register<GlobalCardList>("GlobalCardList");
  engine::ComponentRegistry::Register<GlobalSacredList>("GlobalSacredList");
  engine::ComponentRegistry::Register<GlobalConsumablesList>("GlobalConsumablesList");
  engine::ComponentRegistry::Register<LineupContrl>("LineupContrl");
}
