/*
 * Runs a two-step hand guide on a first visit: Start schedules the first StepAction, and the next
 * call saves the flag and ends the guide.
 */
#include "run/hall/TutorialGameHall.h"

#include "core/GameLog.h"
#include "core/GameRoot.h"
#include "core/SystemSL.h"
#include "run/tutorial/TutorialSteps.h"

void TutorialGameHall::Start() {
  Instance = this;
  SystemSL* save = CurrentSave();
  if (save && !save->playerGlobalData.FirstEnterGameHall) Invoke(0.05f, [this] { StepAction(); });
}

void TutorialGameHall::OnDestroy() {
  if (Instance.get() == this) Instance.reset();
}

void TutorialGameHall::StepAction() {
  if (Step == 0) {
    tutorial_steps::ShowFingerOn(Finger.get(), NewGameBtn.get(), "大厅引导");
  } else if (Step == 1) {
    tutorial_steps::SaveFlag(&PlayerGlobalData::FirstEnterGameHall, "大厅引导");
    tutorial_steps::HideFinger(Finger.get());
  }
  // Counts past 1 as well, so later calls change nothing else.
  ++Step;
}
