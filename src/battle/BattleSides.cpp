#include "battle/BattleManager.h"

// Building the sides and starting a fight. To be filled.
void BattleManager::UpdataBattlefield() {}
Figure* BattleManager::CreateFigure(TEAM, engine::Vector3, const FigureConfig&, GlobalCard*) { return nullptr; }
void BattleManager::ClearEnemy() {}
void BattleManager::ClearEffectRoot() {}
PSEffectBase* BattleManager::CreateEffect(const std::string&) { return nullptr; }
BulletBase* BattleManager::CreateBullet(const std::string&) { return nullptr; }
void BattleManager::PushBattleBtn() {}
void BattleManager::BattleStart() {}
void BattleManager::StartUpdataFriendAddition() {}
void BattleManager::updateFriendAddition() {}
void BattleManager::UpdateEnemyAddition() {}
