#include "battle/BattleManager.h"

void BattleManager::PushBattleBtn() {}
void BattleManager::BattleStart() {}
