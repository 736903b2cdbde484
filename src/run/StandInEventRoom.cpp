#include "run/StandInEventRoom.h"

#include "core/GameLog.h"
#include "engine/core/GameObject.h"
#include "run/SelectUnknownRoomContrl.h"

void StandInEventRoom::Awake() {
  if (engine::Button* b = ContinueBtn.get()) b->onClick.Subscribe(this, [this] { Continue(); });
}

void StandInEventRoom::Continue() {
  if (!m_Belonger) m_Belonger = GetComponentInParent<SelectUnknownRoomContrl>(true);
  SelectUnknownRoomContrl* chooser = m_Belonger.get();
  if (!chooser) {
    GameLog("事件面板没有所属的未知房间选择");
    return;
  }
  // One press ends the room; the panel goes at once so that it takes no second press.
  gameObject()->SetActive(false);
  chooser->EndEvent(kEndDelay);
}
