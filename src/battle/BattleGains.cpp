#include "battle/BattleManager.h"
#include "core/GameLog.h"
#include "engine/anim/HomingEmitter.h"
#include "engine/math/Mathf.h"

// Gold, experience and hearts.

namespace {

// Sends num particles from the emitter's root at the point; each arrival credits one, and `done`
// runs after the last. Without an emitter in the scene the whole amount is credited at once.
void Emit(engine::Transform* root, engine::Vector3 where, int num, const std::function<void()>& credit,
          const std::function<void()>& done) {
  engine::HomingEmitter* emitter = root ? root->gameObject()->GetComponent<engine::HomingEmitter>() : nullptr;
  if (root) root->SetPosition(where);
  if (!emitter || num <= 0) {
    if (credit)
      for (int i = 0; i < num; ++i) credit();
    if (done) done();
    return;
  }
  emitter->Emit(num, credit ? engine::HomingEmitter::ArriveFn([credit](int) { credit(); }) : nullptr, done);
}

}  // namespace

void BattleManager::GetGold(int gold) { Gold.SetValue(Gold.Value() + SacredGetGlodAction(gold)); }

void BattleManager::GetGoldSingle() { Gold.SetValue(Gold.Value() + 1); }

void BattleManager::GetExpSingle() { Exp.SetValue(Exp.Value() + 1); }

void BattleManager::EmitMoney(engine::Vector3 where, int num, std::function<void()> landed) {
  Emit(MoneyEmitterRoot.get(), where, SacredGetGlodAction(num), [this] { GetGoldSingle(); }, landed);
}

void BattleManager::EmitExp(engine::Vector3 where, int num, std::function<void()> landed) {
  Emit(ExpEmitterRoot.get(), where, num, [this] { GetExpSingle(); }, landed);
}

void BattleManager::EmitItem(engine::Vector3 where, int num) {
  Emit(ItemEmitterRoot.get(), where, num, nullptr, nullptr);
}

void BattleManager::GetCardAnimation(const FigureConfig& config) {
  GameLog("获得卡牌: " + config.Name + " (" + std::to_string(config.ID) + ")");
}

void BattleManager::SetPlayerHpValue(int value) {
  PlayerCurrentHp.SetValue(value);
  if (GlobalUI* bar = GlobalDataUI.get())
    if (UI_HpGrid* hearts = bar->UiHpGrid.get()) hearts->CurrentHp(value);
}
