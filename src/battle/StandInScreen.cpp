#include "battle/StandInScreen.h"

#include "core/GameLog.h"
#include "engine/core/GameObject.h"

void StandInScreen::Open(UI_CLOSE_EVENT closeEvent) {
  Opens.push_back(closeEvent);
  Calls.push_back(Name);
  SetCloseData(closeEvent);
  gameObject()->SetActive(true);
  GameLog("打开 " + Name);
}
