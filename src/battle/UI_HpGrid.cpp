/*
 * Shows the player's HP as a row of heart objects and animates the hearts that change. A loss or
 * gain first touches the affected hearts, then moves currentHp, then ends in HpSliderUpdata, which
 * settles the row's length and redraws the hearts from currentHp. The maximum is read from the
 * battle manager at each redraw and not stored here, so a raised maximum stays unseen until the
 * next call.
 */
#include "battle/UI_HpGrid.h"

#include <algorithm>

#include "battle/BattleManager.h"
#include "battle/BattleManagerLink.h"
#include "core/GameLog.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/data/Template.h"
#include "engine/math/Random.h"
#include "widgets/UiPop.h"

namespace {

constexpr float kShakeTime = 0.5f;
constexpr float kShakeStep = 0.02f;

void PlayHudSound(const char* clip) {
  if (BattleManager* manager = BattleManager::Instance.get()) manager->Context()->PlaySound(clip);
}

}  // namespace

void UI_PlayerHpItem::SetShak() {
  // A second loss during a shake restarts it at full length; two routines at once would both write
  // the same offset and timer.
  StopRoutine(shake_);
  shake_ = StartRoutine(Shake());
}

void UI_PlayerHpItem::Pop() { PlayUiState(m_Sprite ? m_Sprite->gameObject() : gameObject()); }

engine::Routine UI_PlayerHpItem::Shake() {
  shakeTime = kShakeTime;
  while (shakeTime > 0.f) {
    co_await engine::Wait(kShakeStep);
    // Counts the nominal step, not the time that really passed: 0.5 s in steps of 0.02 s gives
    // about 25 moves.
    shakeTime -= kShakeStep;
    SpriteShakeOffset = {engine::Random::Range(-ShakeDis, ShakeDis), engine::Random::Range(-ShakeDis, ShakeDis)};
    if (engine::RectTransform* root = SpriteRoot.get()) root->SetAnchoredPosition(SpriteShakeOffset);
  }
  // Without this the heart would stay at its last random offset.
  SpriteShakeOffset = {0.f, 0.f};
  if (engine::RectTransform* root = SpriteRoot.get()) root->SetAnchoredPosition(SpriteShakeOffset);
}

int UI_HpGrid::MaxHp() const {
  const BattleManager* manager = BattleManager::Instance.get();
  return std::max(0, manager ? manager->PlayerHpMax : static_cast<int>(hpItemList.size()));
}

void UI_HpGrid::CurrentHp(int value) {
  currentHp = std::max(0, value);
  HpSliderUpdata();
}

void UI_HpGrid::SetSprite(UI_PlayerHpItem* item, bool filled) const {
  const std::size_t index = filled ? 0 : 1;
  // A sprite table that is too short leaves the heart's picture as it was.
  if (!item || !item->m_Sprite || index >= hpSpriteArray.size()) return;
  item->m_Sprite->sprite = hpSpriteArray[index];
}

void UI_HpGrid::HpSliderUpdata() {
  const BattleManager* manager = BattleManager::Instance.get();
  // With no battle manager the row is as long as currentHp, so the clamp below changes nothing.
  const int wanted = std::max(0, manager ? manager->PlayerHpMax : currentHp);
  // Never more filled hearts than the run's maximum, never fewer than none.
  currentHp = std::clamp(currentHp, 0, wanted);
  // Hearts already gone (a scene torn down around the row) are dropped first.
  std::erase_if(hpItemList, [](const engine::Ref<UI_PlayerHpItem>& item) { return !item; });
  while (static_cast<int>(hpItemList.size()) < wanted) {
    engine::GameObject* go = engine::Instantiate(hpItemPrefab, transform());
    UI_PlayerHpItem* item = go ? go->GetComponent<UI_PlayerHpItem>() : nullptr;
    if (!item) {
      GameLog("生命格模板缺失或没有 UI_PlayerHpItem: " + hpItemPrefab);
      if (go) engine::Destroy(go);
      // The same template would fail again on the next pass, so going on would never end the loop.
      break;
    }
    hpItemList.emplace_back(item);
  }
  while (static_cast<int>(hpItemList.size()) > wanted) {
    if (UI_PlayerHpItem* item = hpItemList.back().get()) {
      // Out of the row at once, so a layout this frame no longer counts it.
      item->transform()->SetParent(nullptr);
      engine::Destroy(item->gameObject());
    }
    hpItemList.pop_back();
  }
  // With 5 hearts and currentHp 3, hearts 0 to 2 are filled and 3 and 4 are empty.
  for (std::size_t i = 0; i < hpItemList.size(); ++i) SetSprite(hpItemList[i].get(), static_cast<int>(i) < currentHp);
}

void UI_HpGrid::LostHp(int n) {
  if (n <= 0) return;
  PlayHudSound("LostHp");
  // Capped after the sound, so a loss at 0 HP is still heard. With currentHp 3 and n 5, three
  // hearts go.
  n = std::min(n, currentHp);
  for (int i = currentHp - 1; i >= currentHp - n; --i) {
    // The row can be shorter than currentHp when the template failed; the HP still changes.
    if (i >= static_cast<int>(hpItemList.size())) continue;
    UI_PlayerHpItem* item = hpItemList[static_cast<std::size_t>(i)].get();
    SetSprite(item, false);
    if (item) item->SetShak();
  }
  currentHp -= n;
  HpSliderUpdata();
}

void UI_HpGrid::AddHp(int n) {
  if (n <= 0) return;
  // A maximum raised since the last redraw gets its hearts before they are filled.
  HpSliderUpdata();
  PlayHudSound("AddHP");
  // Only the room left is filled: at 4 of 5 HP a gain of 3 becomes 1. At full HP only the sound
  // remains.
  n = std::clamp(n, 0, std::max(0, MaxHp() - currentHp));
  for (int i = currentHp; i < currentHp + n; ++i) {
    if (i >= static_cast<int>(hpItemList.size())) continue;
    UI_PlayerHpItem* item = hpItemList[static_cast<std::size_t>(i)].get();
    SetSprite(item, true);
    if (item) item->Pop();
  }
  currentHp += n;
  HpSliderUpdata();
}
