#pragma once
#include <memory>
#include <string>
#include <vector>

#include "battle/RunScreens.h"
#include "battle/UIBase.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/time/Routine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "run/DialogueLibConfig.h"

class DialogueOptionBtn;

// The dialogue screen of a battle scene: plays a dialogue one instruction per press, a line typed
// out, a choice of option buttons or a hand-back to the tutorial.
class DialogueContrl : public UIBase, public IDialogueScreen {
 public:
  static inline engine::Ref<DialogueContrl> Instance;

  int CurrentIndex = 0;
  // The dialogue being played, by content name; the asset is looked up when it opens.
  std::string DialogueLibConfig;
  engine::RoutineHandle PendingStep;
  float TextSpeed = 0.04f;
  engine::Ref<engine::GameObject> DialogueRoot;
  engine::Ref<engine::Text> NameText;
  engine::Ref<engine::Text> DialogueText;
  engine::Ref<engine::Image> Image;
  engine::Ref<engine::GameObject> Arrow;
  engine::Ref<engine::Button> DialogueBackBtn;
  engine::Ref<engine::GameObject> DialogueOptionsRoot;
  engine::Ref<engine::Text> TitleText;
  engine::Ref<engine::Transform> OptionsRoot;
  std::string OptionBtnPrefab;  // template of one option button
  // The full-screen button that plays the next instruction.
  engine::Ref<engine::Button> NextButton;

  template <class V>
  void Visit(V& v) {
    UIBase::Visit(v);
    v("TextSpeed", TextSpeed);
    v("DialogueRoot", DialogueRoot);
    v("NameText", NameText);
    v("DialogueText", DialogueText);
    v("Image", Image);
    v("Arrow", Arrow);
    v("DialogueBackBtn", DialogueBackBtn);
    v("DialogueOptionsRoot", DialogueOptionsRoot);
    v("TitleText", TitleText);
    v("OptionsRoot", OptionsRoot);
    v("OptionBtnPrefab", OptionBtnPrefab);
    v("NextButton", NextButton);
  }

  void Awake() override;
  void OnDestroy() override;

  const std::string& GetDialogue() const override { return DialogueLibConfig; }
  void SetDialogue(const std::string& dialogue) override { DialogueLibConfig = dialogue; }
  void Open(UI_CLOSE_EVENT closeEvent) override;
  // Plays a dialogue already loaded; none closes at once.
  void Open(UI_CLOSE_EVENT closeEvent, std::shared_ptr<const ::DialogueLibConfig> dialogue);
  void ResetPlot();
  void PlayNextInstruct(float delay);
  void PushNextButton();
  void ShowOptions(const std::string& title, const std::vector<DialogueOptionBtnData>& options);
  void CanPush(bool on);
  void StopPendingStep();

  // The dialogue as loaded at the last open; null when none was found.
  const std::shared_ptr<const ::DialogueLibConfig>& Playing() const { return playing_; }
  // Whether the option buttons shown take a click: one choice per option panel.
  bool OptionsOpen() const { return optionsOpen_; }
  // An option button was chosen: its actions run once, then the next instruction plays.
  bool TakeOption();

 private:
  void PlayInstruct();
  std::shared_ptr<const ::DialogueLibConfig> playing_;
  bool optionsOpen_ = false;
};
