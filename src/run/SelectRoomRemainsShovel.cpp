#include "run/SelectRoomRemainsShovel.h"

#include "core/GameLog.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "run/SelectRoomRemainsExploreContrl.h"
#include "run/SelectRoomRemainsTriggerItemPrefab.h"

void SelectRoomRemainsShovel::Init(SelectRoomRemainsExploreContrl* contrl) {
  belonger = contrl;
  EndDig();
}

void SelectRoomRemainsShovel::EndDig() {
  if (engine::BoxCollider2D* box = TriggerBox.get()) box->SetEnabled(false);
  Get = false;
  StopRoutine(PendingStep);
  PendingStep = {};
}

void SelectRoomRemainsShovel::Touch() {
  if (engine::BoxCollider2D* box = TriggerBox.get()) box->SetEnabled(true);
  Get = true;
  // A second press within the window restarts it: both presses still end in one hit or one miss.
  StopRoutine(PendingStep);
  PendingStep = Invoke(kMissWindow, [this] {
    PendingStep = {};
    EndDig();
    if (SelectRoomRemainsExploreContrl* contrl = belonger.get()) contrl->ExploreFalse();
  });
}

void SelectRoomRemainsShovel::OnTriggerEnter2D(engine::Collider2D* other) {
  // Only a dig in progress counts, and only its first zone.
  if (!Get || !other) return;
  engine::Transform* parent = other->transform()->parent();
  auto* zone = parent ? parent->gameObject()->GetComponent<SelectRoomRemainsTriggerItemPrefab>() : nullptr;
  if (!zone) return;
  const RewardData reward = zone->RewardData;
  const bool great = zone->GreateReward;
  EndDig();
  if (SelectRoomRemainsExploreContrl* contrl = belonger.get()) contrl->GetRewardItem(reward, great);
  else GameLog("遗迹: 铲子没有所属的探索");
}
