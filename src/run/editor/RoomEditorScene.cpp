/*
 * Makes the room editor loadable: it registers the component types under their names and ties the
 * scene name to a builder. The builder ensures a game root, instantiates the scene template, then
 * adds the camera and, where none is current, an event system. Registration has to run before the
 * scene is first loaded by name.
 */
#include "run/editor/RoomEditorScene.h"

#include <string>

#include "core/GameLog.h"
#include "core/GameRoot.h"
#include "engine/core/World.h"
#include "engine/data/Template.h"
#include "engine/render/Camera.h"
#include "engine/ui/EventSystem.h"
#include "run/editor/RoomEditFigure.h"
#include "run/editor/RoomEditNormalCardList.h"
#include "run/editor/RoomEditorContrl.h"
#include "run/editor/RoomEditorManager.h"
#include "run/editor/SkillSelectContrl.h"

namespace {
constexpr const char* kScene = "RoomEditor";
constexpr const char* kSceneTemplate = "scenes/RoomEditor";
}  // namespace

// Looking 56 degrees down from height 9.5, the centre ray meets height 0 after 9.5 / sin 56, about
// 11.5, within the manager's ray length of 16.
engine::Camera* CreateRoomEditorCamera() {
  engine::GameObject* eye = engine::NewObject("Main Camera");
  eye->transform()->SetPosition({-3.f, 9.5f, -7.5f});
  eye->transform()->SetEulerAngles({56.f, 0.f, 0.f});
  return eye->AddComponent<engine::Camera>([](engine::Camera& c) { c.isMainCamera = true; });
}

void BuildRoomEditorScene() {
  if (!GameRoot::Instance) CreateGameRootObject();
  // Without the template there is nothing to look at, so no camera is made either.
  if (!engine::Instantiate(kSceneTemplate)) {
    GameLog(std::string("编辑器场景模板缺失 ") + kSceneTemplate);
    return;
  }
  CreateRoomEditorCamera();
  // The screens only: placed units are picked by the manager's own ray.
  if (!engine::EventSystem::current()) engine::NewObject("EventSystem")->AddComponent<engine::EventSystem>();
}

void RegisterRoomEditor(engine::World& world) {
  engine::ComponentRegistry::Register<RoomEditorManager>("RoomEditorManager");
  engine::ComponentRegistry::Register<RoomEditorContrl>("RoomEditorContrl");
  engine::ComponentRegistry::Register<RoomEditNormalCardList>("RoomEditNormalCardList");
  engine::ComponentRegistry::Register<RoomEditFigure>("RoomEditFigure");
  engine::ComponentRegistry::Register<SkillSelectContrl>("SkillSelectContrl");
  world.scenes().Register(kScene, BuildRoomEditorScene);
}
