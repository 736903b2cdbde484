#include "battle/StandInRoomEditor.h"

#include "core/GameLog.h"
#include "core/GameRoot.h"
#include "engine/core/World.h"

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
  if (!GameRoot::Instance) CreateGameRootObject();
  engine::NewObject("RoomEditor")->AddComponent<StandInRoomEditorScene>();
}

void StandInRoomEditorScene::Update() { engine::LoadScene(kTestScene); }
