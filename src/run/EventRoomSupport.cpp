/*
 * Holds the steps event-room panels share when they close: find the chooser, hide the panel, mark
 * it ended and hand the delay to the chooser. The panel passes in its own belonger and ended
 * variables by reference, so that state lasts between calls.
 */
#include "run/EventRoomSupport.h"

#include "battle/BattleManager.h"
#include "battle/BattleManagerLink.h"
#include "core/GameLog.h"
#include "run/SelectUnknownRoomContrl.h"

namespace event_room {

SelectUnknownRoomContrl* Chooser(engine::Component& panel, engine::Ref<SelectUnknownRoomContrl>& belonger) {
  if (!belonger) belonger = panel.GetComponentInParent<SelectUnknownRoomContrl>(true);
  return belonger.get();
}

bool End(engine::Component& panel, engine::Ref<SelectUnknownRoomContrl>& belonger, bool& ended, float seconds) {
  if (ended) {
    GameLog("事件面板 " + panel.gameObject()->name() + " 已结束，忽略");
    return false;
  }
  SelectUnknownRoomContrl* chooser = Chooser(panel, belonger);
  // Gone at once, so the panel takes no second press this frame.
  panel.gameObject()->SetActive(false);
  if (!chooser) {
    GameLog("事件面板没有所属的未知房间选择");
    return false;
  }
  // Set before EndEvent, so a call that comes back into End from there stops at the check above.
  ended = true;
  chooser->EndEvent(seconds);
  return true;
}

void PlaySound(const std::string& clip) {
  if (BattleManager* manager = BattleManager::Instance.get()) manager->Context()->PlaySound(clip);
}

}  // namespace event_room
