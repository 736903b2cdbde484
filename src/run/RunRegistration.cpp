#include "run/RunRegistration.h"

#include "engine/data/Template.h"
#include "run/GlobalCardList.h"
#include "run/GlobalSacredList.h"
#include "run/LineupContrl.h"
#include "run/SelectCard.h"
#include "run/SelectCardContrl.h"

void RegisterRunScreens() {
  engine::ComponentRegistry::Register<GlobalCardList>("GlobalCardList");
  engine::ComponentRegistry::Register<GlobalSacredList>("GlobalSacredList");
  engine::ComponentRegistry::Register<GlobalConsumablesList>("GlobalConsumablesList");
  engine::ComponentRegistry::Register<LineupContrl>("LineupContrl");
  engine::ComponentRegistry::Register<SelectCardContrl>("SelectCardContrl");
  engine::ComponentRegistry::Register<SelectCard>("SelectCard");
  engine::ComponentRegistry::Register<PromotionBtn>("PromotionBtn");
}
