#include "run/DialogueContrl.h"

#include "core/GameLog.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/data/Template.h"
#include "run/DialogueOptionBtn.h"
#include "run/DialogueTypewriter.h"
#include "widgets/EmptyChildren.h"

void DialogueContrl::Awake() {
  Instance = this;
  if (engine::Button* next = NextButton.get()) next->onClick.Subscribe(this, [this] { PushNextButton(); });
}

void DialogueContrl::OnDestroy() {
  if (Instance.get() == this) Instance.reset();
}

void DialogueContrl::Open(UI_CLOSE_EVENT closeEvent) {
  GameLog("打开 Dialogue " + DialogueLibConfig);
  Open(closeEvent, DialogueLibConfig.empty() ? nullptr : LoadDialogue(DialogueLibConfig));
}

void DialogueContrl::Open(UI_CLOSE_EVENT closeEvent, std::shared_ptr<const ::DialogueLibConfig> dialogue) {
  SetCloseData(closeEvent);
  playing_ = std::move(dialogue);
  if (!playing_) {
    // Nothing to say: the step is over at once, so the caller's flow goes on.
    UICloseEvent();
    return;
  }
  gameObject()->SetActive(true);
  // A line still typing from before would otherwise be finished by the first press and show
  // over the new dialogue.
  if (TypeTextComponentUtility::IsSkippable(DialogueText.get())) TypeTextComponentUtility::SkipTypeText(DialogueText.get());
  CurrentIndex = 0;
  // The last dialogue's choice, if it ended on one, is not offered again.
  optionsOpen_ = false;
  if (engine::GameObject* options = DialogueOptionsRoot.get()) options->SetActive(false);
  ResetPlot();
  PlayNextInstruct(0.f);
}

void DialogueContrl::ResetPlot() {
  if (engine::Text* name = NameText.get()) name->text.clear();
  if (engine::Text* line = DialogueText.get()) line->text.clear();
  if (engine::Image* picture = Image.get()) {
    picture->sprite.clear();
    // An image without a sprite draws a plain block; with no picture nothing shows.
    picture->SetEnabled(false);
  }
  CanPush(false);
}

void DialogueContrl::PlayNextInstruct(float delay) {
  engine::Text* line = DialogueText.get();
  // A press while the line is typing only completes it.
  if (TypeTextComponentUtility::IsSkippable(line)) {
    TypeTextComponentUtility::SkipTypeText(line);
    CanPush(true);
    return;
  }
  CanPush(false);
  StopPendingStep();
  PendingStep = Invoke(delay, [this] { PlayInstruct(); });
}

void DialogueContrl::PlayInstruct() {
  PendingStep = {};
  if (!playing_) {
    ResetPlot();
    UICloseEvent();
    return;
  }
  const auto& list = playing_->DialogueListData;
  // Entries of an unknown type were read as none: each is passed over.
  while (CurrentIndex < static_cast<int>(list.size()) && !list[CurrentIndex]) {
    GameLog("对话 " + DialogueLibConfig + " 第" + std::to_string(CurrentIndex) + "条指令未知，跳过");
    ++CurrentIndex;
  }
  if (CurrentIndex < static_cast<int>(list.size())) {
    // Kept alive through its own execute, whatever the screen does meanwhile.
    const std::shared_ptr<DialogueInstructBase> instruction = list[CurrentIndex];
    ++CurrentIndex;
    instruction->init(this);
    return;
  }
  ResetPlot();
  UICloseEvent();
}

void DialogueContrl::PushNextButton() {
  // While options show, only an option moves the dialogue on.
  if (optionsOpen_) return;
  if (engine::GameObject* options = DialogueOptionsRoot.get(); options && options->activeSelf()) return;
  PlayNextInstruct(0.f);
}

void DialogueContrl::ShowOptions(const std::string& title, const std::vector<DialogueOptionBtnData>& options) {
  if (engine::GameObject* speech = DialogueRoot.get()) speech->SetActive(false);
  if (engine::GameObject* panel = DialogueOptionsRoot.get()) panel->SetActive(true);
  if (engine::Text* t = TitleText.get()) t->text = title;
  engine::Transform* root = OptionsRoot.get();
  if (!root) GameLog("对话界面没有选项栏，跳过选项");
  EmptyChildren(root);
  optionsOpen_ = true;
  int built = 0;
  for (std::size_t i = 0; root && i < options.size(); ++i) {
    const DialogueOptionBtnData& data = options[i];
    engine::GameObject* made = engine::Instantiate(OptionBtnPrefab, root);
    DialogueOptionBtn* button = made ? made->GetComponent<DialogueOptionBtn>() : nullptr;
    if (!button) {
      GameLog("对话选项模板 " + OptionBtnPrefab + " 无法创建，跳过");
      if (made) engine::Destroy(made);
      continue;
    }
    // Named by place, so a script can choose one.
    made->SetName("DialogueOption" + std::to_string(i));
    button->Init(this, data.BtnText, data.executeList);
    ++built;
  }
  if (built > 0) return;
  // No button to press would hold the dialogue for good: it goes on instead.
  optionsOpen_ = false;
  if (engine::GameObject* panel = DialogueOptionsRoot.get()) panel->SetActive(false);
  PlayNextInstruct(0.f);
}

bool DialogueContrl::TakeOption() {
  if (!optionsOpen_) return false;
  optionsOpen_ = false;
  return true;
}

void DialogueContrl::CanPush(bool on) {
  if (engine::GameObject* arrow = Arrow.get()) arrow->SetActive(on);
}

void DialogueContrl::StopPendingStep() {
  if (PendingStep) StopRoutine(PendingStep);
  PendingStep = {};
}
