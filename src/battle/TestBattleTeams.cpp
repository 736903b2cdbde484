#include "battle/TestBattleTeams.h"

#include "core/GameLog.h"
#include "core/GameRoot.h"

void TestBattleTeams::Awake() {
  GameRoot* root = GameRoot::Instance.get();
  if (!root) {
    GameLog("没有 GameRoot，测试战斗未设置");
    return;
  }
  root->IsTestMode = true;
  // A board the editor sent empty stays empty.
  if (root->TestTeamsFromEditor) return;
  root->TestFriendTeam = FriendTeam;
  root->TestEnemyTeam = EnemyTeam;
}
