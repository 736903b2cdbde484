/*
 * Puts the game root into test mode with the scene's two teams, and provides an editor scene whose
 * first Update loads the test battle again.
 */
#include "battle/StandInRoomEditor.h"

#include <string>

#include "battle/UI_SystemMenu.h"
#include "core/GameLog.h"
#include "core/GameRoot.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/data/Template.h"

void StandInRoomEditor::Awake() {
  GameRoot* root = GameRoot::Instance.get();
  if (!root) {
    GameLog("没有 GameRoot，测试战斗未设置");
    return;
  }
  root->IsTestMode = true;
  root->TestFriendTeam = FriendTeam;
  root->TestEnemyTeam = EnemyTeam;
}

void StandInRoomEditorScene::Build() {
  // A root that already exists is kept along with its state; one is made only when there is none.
  if (!GameRoot::Instance) CreateGameRootObject();
  engine::GameObject* scene = engine::NewObject("RoomEditor");
  scene->AddComponent<StandInRoomEditorScene>();
  // The way out, as in every scene.
  for (const char* name : {kSystemMenuButtonTemplate, kSystemMenuTemplate})
    if (!engine::Instantiate(name, scene->transform())) GameLog(std::string("没有模板 ") + name);
}

void StandInRoomEditorScene::Update() { engine::LoadScene(kTestScene); }
