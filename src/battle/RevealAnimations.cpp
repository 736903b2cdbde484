/*
 * Ties each reveal's clip to the step that finishes its gain: Awake loads the clip and hooks its
 * event, OnEnable starts it at every showing, and MoveEnd hides the object, then pops the lineup
 * button or goes on to the item offer.
 */
#include "battle/RevealAnimations.h"

#include <string>

#include "battle/BattleManager.h"
#include "battle/BattleManagerLink.h"
#include "core/GameLog.h"
#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"

namespace {

void PlaySound(const char* clip) {
  if (BattleManager* manager = BattleManager::Instance.get()) manager->Context()->PlaySound(clip);
}

}  // namespace

void RevealAnimation::Awake() {
  auto clip = engine::AnimationClip::Load(State());
  if (!clip) {
    GameLog(std::string("获得展示没有动画 ") + State());
    return;
  }
  // Added only once the clip has loaded, so a null animator_ also marks the missing clip for
  // OnEnable.
  animator_ = gameObject()->AddComponent<engine::Animator>();
  animator_->AddState(State(), clip);
  animator_->OnEvent("MoveEnd", [this] { MoveEnd(); });
}

void RevealAnimation::OnEnable() {
  PlaySound("获得卡牌");
  // Without its clip no event would end the gain: it ends at once.
  if (animator_) animator_->Play(State());
  else MoveEnd();
}

void GetCardAnimation::MoveEnd() {
  gameObject()->SetActive(false);
  BattleManager* manager = BattleManager::Instance.get();
  if (GlobalUI* bar = manager ? manager->GlobalDataUI.get() : nullptr) bar->PopLineupBtn();
}

void GetItemAnimation::MoveEnd() {
  // Hidden first: the offer's end may lead straight to the next gain.
  gameObject()->SetActive(false);
  EndItemOffer(Type);
}

void EndItemOffer(int type) {
  BattleManager* manager = BattleManager::Instance.get();
  // A type other than 1 counts as a relic. A null screen stays null through the cast, so a missing
  // manager also ends at the log line.
  IRunScreen* screen = !manager ? nullptr : type == 1 ? manager->SelectConsumablesUI.get() : manager->SelectSacredUI.get();
  if (auto* offer = dynamic_cast<IItemOfferScreen*>(screen)) {
    offer->GetItemEnd();
    return;
  }
  GameLog(std::string("获得物品展示结束: 没有") + (type == 1 ? "消耗品" : "圣物") + "选择画面，物品未给出");
}
