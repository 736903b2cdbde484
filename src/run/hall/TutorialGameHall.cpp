#include "run/hall/TutorialGameHall.h"

#include "core/GameLog.h"
#include "core/GameRoot.h"
#include "core/SystemSL.h"

void TutorialGameHall::Start() {
  Instance = this;
  SystemSL* save = CurrentSave();
  if (save && !save->playerGlobalData.FirstEnterGameHall) Invoke(0.05f, [this] { StepAction(); });
}

void TutorialGameHall::OnDestroy() {
  if (Instance.get() == this) Instance.reset();
}

void TutorialGameHall::StepAction() {
  if (Step == 1) {
    if (SystemSL* save = CurrentSave()) {
      save->playerGlobalData.FirstEnterGameHall = true;
      save->SaveGlobalData();
    } else {
      GameLog("大厅引导: 没有存档系统");
    }
  }
  ++Step;
}
