/*
 * Walks a hand through the guide for a first visit to chapter selection, one stage per StepAction
 * call. Step goes up on each call, even when the target is null, so callers must call once per
 * stage and in order; from step 3 on a call changes nothing else.
 */
#include "run/TutorialChapterSelect.h"

#include "core/PlayerRecords.h"
#include "engine/ui/Button.h"
#include "run/UIWorldSelect.h"
#include "run/WorldIcon.h"
#include "run/tutorial/TutorialSteps.h"

namespace {
constexpr const char* kWhat = "章节选择引导";

const engine::GameObject* FirstChapter() {
  const UIWorldSelect* select = UIWorldSelect::Instance.get();
  const WorldIcon* icon = select && !select->WorldIcons.empty() ? select->WorldIcons.front().get() : nullptr;
  if (!icon) return nullptr;
  const engine::Button* button = icon->Button.get();
  return button ? button->gameObject() : icon->gameObject();
}

const engine::GameObject* EnterButton() {
  const UIWorldSelect* select = UIWorldSelect::Instance.get();
  const engine::Button* enter = select ? select->EnterBtn.get() : nullptr;
  return enter ? enter->gameObject() : nullptr;
}
}  // namespace

void TutorialChapterSelect::Start() { Instance = this; }

void TutorialChapterSelect::OnDestroy() {
  // A later Start may have put a newer guide in Instance, and that one must stay registered.
  if (Instance.get() == this) Instance.reset();
}

void TutorialChapterSelect::StepAction() {
  if (Step == 0) {
    tutorial_steps::ShowFingerOn(Finger.get(), FirstChapter(), kWhat);
  } else if (Step == 1) {
    tutorial_steps::ShowFingerOn(Finger.get(), EnterButton(), kWhat);
  } else if (Step == 2) {
    tutorial_steps::SaveFlag(&PlayerGlobalData::FirstEnterChapter, kWhat);
    tutorial_steps::HideFinger(Finger.get());
  }
  ++Step;
}
