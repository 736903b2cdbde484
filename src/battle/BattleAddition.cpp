#include "battle/BattleManager.h"
#include "core/GameRoot.h"
#include "units/Figure.h"

// The bonus passes. Relics, engravings, consumables, warcries and area buffs are not applied yet:
// a pass resets the units and brings their own values and passives back.

namespace {

engine::Routine EnemyAdditionAfter(BattleManager* manager, float seconds, std::function<void()> onCompleted) {
  co_await engine::Wait(seconds);
  manager->UpdateEnemyAddition();
  if (onCompleted) onCompleted();
}

}  // namespace

void BattleManager::StartUpdataFriendAddition() {
  if (GameType != GAME_TYPE::WAIT_START) return;
  // Quick changes in a row make one pass, after the last.
  StopRoutine(UpdataFigureStep);
  UpdataFigureStep = Invoke(0.2f, [this] { updateFriendAddition(); });
}

void BattleManager::updateFriendAddition() {
  if (GameType != GAME_TYPE::WAIT_START) return;
  const std::vector<Figure*> units = Figures(FriendList);
  for (Figure* f : units) f->Attributes().ResetAttributeData();
  for (Figure* f : units) {
    f->AttributeUpdate(ATTRIBUTE::ALL);
    f->ResetPassive();
    f->CreateGainEf();
    f->UpdataBuffIcon();
  }
  if (BattleUI) BattleUI->SetBattleStartBtnType(!FriendList.empty());
}

void BattleManager::UpdateEnemyAddition() {
  // The one-versus enemies keep what their creation gave them.
  if (currentRoomData.Type == ROOM_TYPE::UNKNOWN && UnknownRoomType == UNKNOWN_ROOM_TYPE::BATTLE_ONE) return;
  const std::vector<Figure*> units = Figures(EnemyList);
  for (Figure* f : units) f->Attributes().ResetAttributeData();
  if (currentRoomData.Type == ROOM_TYPE::UNKNOWN && UnknownRoomType == UNKNOWN_ROOM_TYPE::BATTLE_IMAGE) {
    for (Figure* f : units) {
      f->PlayerAttribute.attributeAddValue.ASPEED_P += 100.f;
      f->PlayerAttribute.attributeAddValue.MCOOL_P += 100.f;
    }
  }
  for (Figure* f : units) {
    f->AttributeUpdate(ATTRIBUTE::ALL);
    f->ResetPassive();
    f->CreateGainEf();
  }
}

void BattleManager::IEupdateEnemyAddition(std::function<void()> onCompleted) {
  StartRoutine(EnemyAdditionAfter(this, 2.f, std::move(onCompleted)));
}
