#include "battle/BattleRegistration.h"

#include "battle/AreaContrl.h"
#include "battle/BattleManager.h"
#include "battle/IndicatorBox.h"
#include "battle/StandInControllers.h"
#include "battle/StandInScreen.h"
#include "core/GameLog.h"
#include "core/GameRoot.h"
#include "engine/core/World.h"
#include "engine/data/Template.h"

void BuildBattleScene(const char* sceneTemplate) {
  if (!GameRoot::Instance) CreateGameRootObject();
  if (!engine::Instantiate(sceneTemplate)) GameLog(std::string("战斗场景模板缺失 ") + sceneTemplate);
}

void RegisterBattle(engine::World& world) {
  engine::ComponentRegistry::Register<BattleManager>("BattleManager");
  engine::ComponentRegistry::Register<AreaContrl>("AreaContrl");
  engine::ComponentRegistry::Register<IndicatorBox>("IndicatorBox");
  engine::ComponentRegistry::Register<StandInScreen>("StandInScreen");
  engine::ComponentRegistry::Register<StandInTowerContrl>("StandInTowerContrl");
  engine::ComponentRegistry::Register<StandInTutorialContrl>("StandInTutorialContrl");
  world.scenes().Register("Battle_Test", [] { BuildBattleScene("scenes/Battle_Test"); });
  world.scenes().Register("Chapter1", [] { BuildBattleScene("scenes/Chapter1"); });
}
