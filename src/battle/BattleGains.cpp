#include "battle/BattleManager.h"
#include "core/GameLog.h"
#include "engine/anim/HomingEmitter.h"
#include "engine/math/Mathf.h"

// Gold, experience and hearts.

namespace {

// Sends num particles from the emitter's root at the point; each arrival credits one. Without an
// emitter in the scene the whole amount is credited at once.
void Emit(engine::Transform* root, engine::Vector3 where, int num, const std::function<void()>& credit) {
  if (num <= 0) return;
  engine::HomingEmitter* emitter = root ? root->gameObject()->GetComponent<engine::HomingEmitter>() : nullptr;
  if (root) root->SetPosition(where);
  if (!emitter) {
    if (credit)
      for (int i = 0; i < num; ++i) credit();
    return;
  }
  emitter->Emit(num, credit ? engine::HomingEmitter::ArriveFn([credit](int) { credit(); }) : nullptr);
}

}  // namespace

void BattleManager::GetGold(int gold) { Gold.SetValue(Gold.Value() + SacredGetGlodAction(gold)); }

void BattleManager::GetGoldSingle() { Gold.SetValue(Gold.Value() + 1); }

void BattleManager::GetExpSingle() { Exp.SetValue(Exp.Value() + 1); }

void BattleManager::EmitMoney(engine::Vector3 where, int num) {
  Emit(MoneyEmitterRoot.get(), where, SacredGetGlodAction(num), [this] { GetGoldSingle(); });
}

void BattleManager::EmitExp(engine::Vector3 where, int num) {
  Emit(ExpEmitterRoot.get(), where, num, [this] { GetExpSingle(); });
}

void BattleManager::EmitItem(engine::Vector3 where, int num) { Emit(ItemEmitterRoot.get(), where, num, nullptr); }

void BattleManager::GetCardAnimation(const FigureConfig& config) {
  GameLog("获得卡牌: " + config.Name + " (" + std::to_string(config.ID) + ")");
}

void BattleManager::SetPlayerHpValue(int value) {
  PlayerCurrentHp.SetValue(value);
  if (GlobalUI* bar = GlobalDataUI.get())
    if (UI_HpGrid* hearts = bar->UiHpGrid.get()) hearts->CurrentHp(value);
}
