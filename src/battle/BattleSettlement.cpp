#include "battle/BattleManager.h"

// Judgment and settlement. To be filled.
void BattleManager::Judgment() {}
void BattleManager::RewardSettlement() {}
void BattleManager::GetGold(int gold) { Gold.SetValue(Gold.Value() + gold); }
