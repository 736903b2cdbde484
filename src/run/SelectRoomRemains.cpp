#include "run/SelectRoomRemains.h"

#include "core/GameLog.h"
#include "engine/core/GameObject.h"
#include "run/SelectRoomRemainsExploreContrl.h"
#include "run/SelectUnknownRoomContrl.h"

void SelectRoomRemains::OnEnable() {
  if (SelectRoomRemainsExploreContrl* contrl = ExploreContrl.get()) contrl->Init(this);
  else GameLog("遗迹: 面板没有探索");
}

void SelectRoomRemains::Exit() {
  // The fade stops first, so the panel's next frame cannot exit a second time.
  if (SelectRoomRemainsExploreContrl* contrl = ExploreContrl.get()) contrl->PlayEnd = false;
  gameObject()->SetActive(false);
  if (!Belonger) Belonger = GetComponentInParent<SelectUnknownRoomContrl>(true);
  if (SelectUnknownRoomContrl* chooser = Belonger.get()) chooser->EndEvent(kEndDelay);
  else GameLog("事件面板没有所属的未知房间选择");
}
