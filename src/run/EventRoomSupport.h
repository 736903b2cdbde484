#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

class SelectUnknownRoomContrl;

// What the event-room panels share: the chooser they end through, their one end, their sounds.
namespace event_room {

// The panel's chooser: its own reference, else the first chooser above it (kept for next time).
SelectUnknownRoomContrl* Chooser(engine::Component& panel, engine::Ref<SelectUnknownRoomContrl>& belonger);
// Hides the panel and ends the room through its chooser after `seconds`. `ended` makes it once a
// showing: a second call only logs. False (logged) when there is nothing to end.
bool End(engine::Component& panel, engine::Ref<SelectUnknownRoomContrl>& belonger, bool& ended, float seconds);
// Through the battle manager's sound hook; nothing without a manager.
void PlaySound(const std::string& clip);
// Shows or hides a scene object that may be missing.
inline void Show(const engine::Ref<engine::GameObject>& go, bool shown) {
  if (engine::GameObject* g = go.get()) g->SetActive(shown);
}

}  // namespace event_room
