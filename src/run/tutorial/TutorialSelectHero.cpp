/*
 * Guides a first hero choice in three calls of StepAction, each of which looks up the screen anew
 * and finds its target there. The shared helpers place the hand and the texts, and the end is
 * stored as a flag in the global progress.
 */
#include "run/tutorial/TutorialSelectHero.h"

#include "core/PlayerRecords.h"
#include "engine/core/Transform.h"
#include "run/SelectHeroContrl.h"
#include "run/SelectHeroInfo.h"
#include "run/tutorial/TutorialSteps.h"

namespace {
constexpr const char* kWhat = "英雄选择引导";

// Null when the screen, its list or the first entry is missing, which ShowFingerOn then logs.
const engine::GameObject* FirstHero(const SelectHeroContrl* screen) {
  if (!screen || screen->ItemList.empty()) return nullptr;
  const engine::Transform* first = screen->ItemList.front().get();
  return first ? first->gameObject() : nullptr;
}

// The child count is checked first because an empty root has no child 0 to return.
const engine::GameObject* FirstSkillSlot(const SelectHeroContrl* screen) {
  const SelectHeroInfo* info = screen ? screen->SelectHeroInfo.get() : nullptr;
  const engine::RectTransform* root = info ? info->SkillShowRoot.get() : nullptr;
  if (!root || root->transform()->childCount() == 0) return nullptr;
  return root->transform()->GetChild(0)->gameObject();
}

void ShowEnter(SelectHeroContrl* screen, bool shown) {
  engine::Button* enter = screen ? screen->EnterBtn.get() : nullptr;
  if (enter) enter->gameObject()->SetActive(shown);
}
}  // namespace

SelectHeroContrl* TutorialSelectHero::Screen() const { return GetComponentInParent<SelectHeroContrl>(true); }

void TutorialSelectHero::Awake() { Instance = engine::InterfaceRef<ITutorialSelectHero>(this); }

void TutorialSelectHero::StepAction() {
  SelectHeroContrl* screen = Screen();
  const float s = tutorial_steps::Scale();
  if (Step == 0) {
    const engine::GameObject* hero = FirstHero(screen);
    tutorial_steps::ShowFingerOn(Finger.get(), hero, kWhat);
    ShowEnter(screen, false);
    // ScreenPos takes a reference, so the text is skipped without a hero; the hand helper has
    // already logged it.
    if (hero) tutorial_steps::ShowText(TutorialObjList, 0, tutorial_steps::ScreenPos(*hero) + engine::Vector2{210.f * s, 0.f}, kWhat);
  } else if (Step == 1) {
    // The hand stands on the slot, so the text goes below the slot.
    const engine::GameObject* slot = FirstSkillSlot(screen);
    tutorial_steps::ShowFingerOn(Finger.get(), slot, kWhat);
    // At a scale of 1.5 the text lies 120 pixels under the slot.
    if (slot) tutorial_steps::ShowText(TutorialObjList, 1, tutorial_steps::ScreenPos(*slot) + engine::Vector2{0.f, -80.f * s}, kWhat);
  } else if (Step == 2) {
    tutorial_steps::HideText(TutorialObjList, 1);
    ShowEnter(screen, true);
    tutorial_steps::SaveFlag(&PlayerGlobalData::FirstSelectHero, kWhat);
    tutorial_steps::HideFinger(Finger.get());
  }
  // Counts even when a target was missing, so the guide cannot stall; from 3 on, calls change
  // nothing but Step.
  ++Step;
}
