#include "run/hall/TutorialGameHall.h"

#include "core/GameLog.h"
#include "core/GameRoot.h"
#include "core/SystemSL.h"

namespace {
SystemSL* Save() {
  GameRoot* r = GameRoot::Instance.get();
  return r ? r->SystemSl.get() : nullptr;
}
}  // namespace

void TutorialGameHall::Start() {
  Instance = this;
  SystemSL* save = Save();
  if (save && !save->playerGlobalData.FirstEnterGameHall) Invoke(0.05f, [this] { StepAction(); });
}

void TutorialGameHall::OnDestroy() {
  if (Instance.get() == this) Instance.reset();
}

void TutorialGameHall::StepAction() {
  if (Step == 1) {
    if (SystemSL* save = Save()) {
      save->playerGlobalData.FirstEnterGameHall = true;
      save->SaveGlobalData();
    } else {
      GameLog("大厅引导: 没有存档系统");
    }
  }
  ++Step;
}
