#include "run/TutorialChapterSelect.h"

#include "core/GameLog.h"
#include "core/GameRoot.h"
#include "core/SystemSL.h"

void TutorialChapterSelect::Start() { Instance = this; }

void TutorialChapterSelect::OnDestroy() {
  if (Instance.get() == this) Instance.reset();
}

void TutorialChapterSelect::StepAction() {
  if (Step == 2) {
    GameRoot* root = GameRoot::Instance.get();
    if (SystemSL* save = root ? root->SystemSl.get() : nullptr) {
      save->playerGlobalData.FirstEnterChapter = true;
      save->SaveGlobalData();
    } else {
      GameLog("章节选择引导: 没有存档系统");
    }
  }
  ++Step;
}
