#include "battle/BattleManager.h"
#include "battle/RevealAnimations.h"
#include "core/GameLog.h"
#include "engine/anim/HomingEmitter.h"
#include "engine/math/Mathf.h"
#include "widgets/CardBase.h"
#include "widgets/EmptyChildren.h"
#include "widgets/EvolutionItemBase.h"
#include "widgets/SacredBase.h"
#include "widgets/UiPop.h"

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

// The reveal's old widget goes, the new one is built under it, and the reveal starts afresh
// (shown again if it still showed the last gain).
void Reshow(engine::GameObject& reveal, const std::function<bool(engine::Transform*)>& build) {
  EmptyChildren(reveal.transform());
  if (!build(reveal.transform())) GameLog("获得展示: 没有物品模板，只播放动画");
  reveal.SetActive(false);
  reveal.SetActive(true);
}

// False when there is no reveal that can end the take; the caller then gives the item at once.
bool ShowItemReveal(engine::GameObject* reveal, int type, const std::function<bool(engine::Transform*)>& build) {
  auto* item = reveal ? reveal->GetComponent<GetItemAnimation>() : nullptr;
  if (!item || !item->HasClip()) {
    GameLog(item ? "获得物品展示没有动画，直接获得" : "场景没有获得物品展示，直接获得");
    return false;
  }
  item->Type = type;
  Reshow(*reveal, build);
  if (!item->isActiveAndEnabled()) {
    // Under a hidden parent or switched off, its clip never plays and would hold the run.
    GameLog("获得物品展示未显示，直接获得");
    reveal->SetActive(false);
    return false;
  }
  return true;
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
  engine::GameObject* reveal = GetCardAnimationObj.get();
  auto* card = reveal ? reveal->GetComponent<::GetCardAnimation>() : nullptr;
  if (!card || !card->HasClip()) {
    GameLog(card ? "获得卡牌展示没有动画" : "场景没有获得卡牌展示");
    return;
  }
  Reshow(*reveal, [&](engine::Transform* parent) { return CardBase::Create(config, parent) != nullptr; });
}

bool BattleManager::GetItemAnimation(const SacredConfig& config) {
  return ShowItemReveal(GetItemAnimationObj.get(), 0, [&](engine::Transform* parent) {
    return SacredBase::Create(config, parent) != nullptr;
  });
}

bool BattleManager::GetItemAnimation(const ConsumablesConfig& config) {
  return ShowItemReveal(GetItemAnimationObj.get(), 1, [&](engine::Transform* parent) {
    return EvolutionItemBase::Create(config, parent) != nullptr;
  });
}

void BattleManager::SetPlayerHpValue(int value) {
  PlayerCurrentHp.SetValue(value);
  if (GlobalUI* bar = GlobalDataUI.get())
    if (UI_HpGrid* hearts = bar->UiHpGrid.get()) hearts->CurrentHp(value);
}

void BattleManager::GetItem(engine::Transform* item) {
  if (item && item->gameObject()->activeInHierarchy()) PlayUiState(item->gameObject(), kUiPopState, true);
}
