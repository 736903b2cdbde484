/*
 * Small helpers for the tutorials that work on objects passed in and keep no state of their own.
 * They tolerate missing pieces, so a caller can run its step without checking each one first.
 */
#include "run/tutorial/TutorialSteps.h"

#include <string>

#include "core/GameLog.h"
#include "core/GameRoot.h"
#include "core/SystemSL.h"
#include "engine/core/Transform.h"

namespace tutorial_steps {

namespace {
void Missing(std::string_view what, std::string_view thing) {
  GameLog(std::string(what) + ": 没有" + std::string(thing));
}
}  // namespace

// Falls back to 1 without a root or with a scale that is not positive, so offsets never collapse
// to zero.
float Scale() {
  const GameRoot* root = GameRoot::Instance.get();
  return root && root->ScreenScale.y > 0.f ? root->ScreenScale.y : 1.f;
}

engine::Vector2 ScreenPos(const engine::GameObject& target) {
  const engine::Vector3 p = target.transform()->position();
  return {p.x, p.y};
}

void ShowFingerOn(TutorialFingerContrl* finger, const engine::GameObject* target, std::string_view what) {
  if (!finger) return Missing(what, "引导手指");
  if (!target) return Missing(what, "手指目标");
  finger->gameObject()->SetActive(true);
  const engine::Vector2 at = ScreenPos(*target);
  finger->StandAt(at.x, at.y);
}

void HideFinger(TutorialFingerContrl* finger) {
  if (!finger) return;
  // Stopped before hiding so that a later show does not resume the old slide.
  finger->StopMoving();
  finger->gameObject()->SetActive(false);
}

void ShowText(const std::vector<engine::Ref<engine::GameObject>>& texts, int i, std::optional<engine::Vector2> at,
              std::string_view what) {
  // Hiding comes before the index check, so a bad number leaves no text up.
  for (const auto& text : texts)
    if (engine::GameObject* go = text.get()) go->SetActive(false);
  engine::GameObject* go = i >= 0 && static_cast<std::size_t>(i) < texts.size() ? texts[i].get() : nullptr;
  if (!go) return Missing(what, "引导文字 " + std::to_string(i));
  go->SetActive(true);
  if (!at) return;
  // Only x and y move; z stays as it was.
  const engine::Vector3 p = go->transform()->position();
  go->transform()->SetPosition({at->x, at->y, p.z});
}

void HideText(const std::vector<engine::Ref<engine::GameObject>>& texts, int i) {
  if (i < 0 || static_cast<std::size_t>(i) >= texts.size()) return;
  if (engine::GameObject* go = texts[i].get()) go->SetActive(false);
}

// The member pointer lets one function serve every bool flag of PlayerGlobalData; the hero guide
// passes FirstSelectHero. Without a save system nothing is set.
void SaveFlag(bool PlayerGlobalData::*flag, std::string_view what) {
  SystemSL* save = CurrentSave();
  if (!save) return Missing(what, "存档系统");
  save->playerGlobalData.*flag = true;
  save->SaveGlobalData();
}

}  // namespace tutorial_steps
