#include "battle/BattleRegistration.h"

#include "battle/AreaContrl.h"
#include "battle/BattleManager.h"
#include "battle/BattlefieldFloor.h"
#include "battle/FigureCardBattle.h"
#include "battle/FigureCardList.h"
#include "battle/FigureMoveImage.h"
#include "battle/IndicatorBox.h"
#include "battle/StandInControllers.h"
#include "battle/StandInRoomEditor.h"
#include "battle/StandInLineup.h"
#include "battle/StandInScreen.h"
#include "battle/TileMarkerLook.h"
#include "battle/UIBattle.h"
#include "core/GameLog.h"
#include "core/GameRoot.h"
#include "engine/core/World.h"
#include "engine/data/Template.h"
#include "engine/physics/Layers.h"
#include "engine/render/Camera.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/WorldRaycast.h"

void BuildBattleScene(const char* sceneTemplate) {
  if (!GameRoot::Instance) CreateGameRootObject();
  if (!engine::Instantiate(sceneTemplate)) {
    GameLog(std::string("战斗场景模板缺失 ") + sceneTemplate);
    return;
  }
  // Looks down on the battlefield from the player's side, steep enough that the card hand along
  // the bottom leaves the front row of tiles in view.
  engine::GameObject* eye = engine::NewObject("Main Camera");
  eye->transform()->SetPosition({-3.f, 10.7f, -9.f});
  eye->transform()->SetEulerAngles({54.f, 0.f, 0.f});
  eye->AddComponent<engine::Camera>([](engine::Camera& c) { c.isMainCamera = true; });
  // The pointer goes to the screens first, then to the units under it.
  if (!engine::EventSystem::current())
    engine::NewObject("EventSystem")->AddComponent<engine::EventSystem>([](engine::EventSystem& es) {
      es.worldRaycast = engine::CameraRaycaster(engine::LayerMask(engine::LayerMask::Everything & ~(1 << engine::Layers::IgnoreRaycast)));
    });
}

void RegisterBattle(engine::World& world) {
  engine::ComponentRegistry::Register<BattleManager>("BattleManager");
  engine::ComponentRegistry::Register<AreaContrl>("AreaContrl");
  engine::ComponentRegistry::Register<IndicatorBox>("IndicatorBox");
  engine::ComponentRegistry::Register<BattlefieldFloor>("BattlefieldFloor");
  engine::ComponentRegistry::Register<TileMarkerLook>("TileMarkerLook");
  engine::ComponentRegistry::Register<StandInScreen>("StandInScreen");
  engine::ComponentRegistry::Register<UIBattle>("UIBattle");
  engine::ComponentRegistry::Register<FigureCardList>("FigureCardList");
  engine::ComponentRegistry::Register<FigureCardBattle>("FigureCardBattle");
  engine::ComponentRegistry::Register<FigureMoveImage>("FigureMoveImage");
  engine::ComponentRegistry::Register<StandInTowerContrl>("StandInTowerContrl");
  engine::ComponentRegistry::Register<StandInTutorialContrl>("StandInTutorialContrl");
  engine::ComponentRegistry::Register<StandInRoomEditor>("StandInRoomEditor");
  engine::ComponentRegistry::Register<StandInLineup>("StandInLineup");
  world.scenes().Register("Battle_Test", [] { BuildBattleScene("scenes/Battle_Test"); });
  // The carriers of the state, shield and over-time buffs against each other.
  world.scenes().Register("Battle_Buffs", [] { BuildBattleScene("scenes/Battle_Buffs"); });
  for (const char* name : {"Chapter1", "Chapter2", "Chapter3", "Chapter4", "Chapter5", "Battle_Tower"}) {
    const std::string templ = std::string("scenes/") + name;
    world.scenes().Register(name, [templ] { BuildBattleScene(templ.c_str()); });
  }
  world.scenes().Register("RoomEditor", StandInRoomEditorScene::Build);
}
