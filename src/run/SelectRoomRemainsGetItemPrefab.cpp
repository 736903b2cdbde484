/*
 * Collects a dug reward after its delay. Gold is paid out on the spot, and other rewards, already
 * given when dug, merely fly to the lineup button. Collect picks the path and sets the target;
 * Update then moves the tile until it arrives. Each path finishes in EndAction, which hides and
 * destroys the tile.
 */
#include "run/SelectRoomRemainsGetItemPrefab.h"

#include <cmath>

#include "battle/BattleManager.h"
#include "battle/GlobalUI.h"
#include "core/GameLog.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "run/SelectRoomRemains.h"
#include "run/SelectRoomRemainsExploreContrl.h"

void SelectRoomRemainsGetItemPrefab::Init(SelectRoomRemainsExploreContrl* contrl, const ::RewardData& reward) {
  belonger = contrl;
  RewardData = reward;
}

void SelectRoomRemainsGetItemPrefab::GetAction(float delay) {
  Invoke(delay, [this] { Collect(); });
}

void SelectRoomRemainsGetItemPrefab::Collect() {
  BattleManager* manager = BattleManager::Instance.get();
  if (RewardData.type == REWARD::金币) {
    if (manager) manager->EmitMoney(transform()->position(), RewardData.number);
    else GameLog("遗迹: 没有战斗管理器，金币 " + std::to_string(RewardData.number) + " 未发放");
    EndAction();
    return;
  }
  GlobalUI* bar = manager ? manager->GlobalDataUI.get() : nullptr;
  engine::GameObject* lineup = bar ? bar->LineupBtn.get() : nullptr;
  if (!lineup) {
    // Already given at the dig; only its flight is lost.
    GameLog("遗迹: 没有阵容按钮，奖励直接收起");
    EndAction();
    return;
  }
  SelectRoomRemainsExploreContrl* contrl = belonger.get();
  SelectRoomRemains* panel = contrl ? contrl->belonger.get() : nullptr;
  // Moved from the row to the panel before the flight, so the tile no longer depends on the row's
  // own transform.
  if (panel) transform()->SetParent(panel->transform(), true);
  const engine::Vector3 target = lineup->transform()->position();
  TargetPos = {target.x, target.y};
  if (engine::Image* back = Back.get()) back->SetEnabled(false);
  MoveToTarget = true;
}

void SelectRoomRemainsGetItemPrefab::Update() {
  if (!MoveToTarget) return;
  engine::Transform* t = transform();
  const engine::Vector3 p = t->position();
  const float dx = TargetPos.x - p.x;
  const float dy = TargetPos.y - p.y;
  const float d = std::sqrt(dx * dx + dy * dy);
  // The step shrinks with the distance: 200 away it moves 10, then 9.5 from 190. It would never
  // quite arrive, hence the cut-off at kArriveDistance, which also keeps the division by d below
  // away from zero.
  moveSpeed = d * kApproach;
  if (d < kArriveDistance) {
    MoveToTarget = false;
    BattleManager* manager = BattleManager::Instance.get();
    GlobalUI* bar = manager ? manager->GlobalDataUI.get() : nullptr;
    // A lineup button can only be found through the manager, so manager is not null here.
    if (engine::GameObject* lineup = bar ? bar->LineupBtn.get() : nullptr) manager->GetItem(lineup->transform());
    EndAction();
    return;
  }
  t->SetPosition({p.x + dx / d * moveSpeed, p.y + dy / d * moveSpeed, 0.f});
}

void SelectRoomRemainsGetItemPrefab::EndAction() {
  MoveToTarget = false;
  gameObject()->SetActive(false);
  engine::Destroy(gameObject());
}
