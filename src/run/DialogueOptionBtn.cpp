/*
 * Turns a click on an option button into its rewards and then the dialogue's next instruction.
 * Init must supply the screen before a click has any effect. Execute then claims the panel's
 * single choice, runs the actions in order and lets the screen play on.
 */
#include "run/DialogueOptionBtn.h"

#include "core/GameLog.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "run/DialogueContrl.h"

void DialogueOptionBtn::Awake() {
  if (auto* button = gameObject()->GetComponent<engine::Button>()) button->onClick.Subscribe(this, [this] { execute(); });
}

void DialogueOptionBtn::Init(DialogueContrl* screen, const std::string& text,
                             const std::vector<std::shared_ptr<DialogueOpptionInstructBase>>& actions) {
  belonger = screen;
  if (engine::Text* label = BtnText.get()) label->text = text;
  // Appends, so actions already in the list stay and run first.
  executeList.insert(executeList.end(), actions.begin(), actions.end());
}

void DialogueOptionBtn::execute() {
  DialogueContrl* screen = belonger.get();
  if (!screen) {
    GameLog("对话选项没有对话界面，跳过");
    return;
  }
  // One choice per option panel: a second click, on this button or another, grants nothing.
  if (!screen->TakeOption()) return;
  for (const auto& action : executeList) {
    if (action) action->execute();
    else GameLog("对话选项: 未知的动作，跳过");
  }
  screen->PlayNextInstruct(0.f);
}
