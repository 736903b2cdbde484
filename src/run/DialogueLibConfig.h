#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/data/Json.h"
#include "run/DialogueOptionActions.h"

class DialogueContrl;

// One option button of a choice: its text and the actions it runs, in order.
struct DialogueOptionBtnData {
  std::string BtnText;
  std::vector<std::shared_ptr<DialogueOpptionInstructBase>> executeList;

  template <class V>
  void Visit(V& v) {
    v("BtnText", BtnText);
    v("executeList", executeList);
  }
};

// One instruction of a dialogue, played by the dialogue screen. Stored in content as
// {"type": "<class name>", "fields": {...}}.
class DialogueInstructBase {
 public:
  engine::Ref<DialogueContrl> belonger;

  virtual ~DialogueInstructBase() = default;
  void init(DialogueContrl* screen);
  virtual void execute() {}
  virtual const char* TypeName() const { return "DialogueInstructBase"; }
  virtual engine::ordered_json WriteFields() const { return engine::ordered_json::object(); }
  virtual bool ReadFields(const engine::ordered_json&) { return true; }
};

template <class Self>
class DialogueInstruct : public DialogueInstructBase {
 public:
  engine::ordered_json WriteFields() const override { return engine::ToJson(static_cast<const Self&>(*this)); }
  bool ReadFields(const engine::ordered_json& j) override { return engine::FromJson(j, static_cast<Self&>(*this)); }
};

// A line of speech typed out on the speech panel, with the speaker's name and picture when set.
class ChangeText : public DialogueInstruct<ChangeText> {
 public:
  bool ChangeName = false;
  std::string Name;
  bool ChangeImage = false;
  std::string Imgae;  // a sprite of the art catalogue
  std::string SpeakingText;

  template <class V>
  void Visit(V& v) {
    v("ChangeName", ChangeName);
    v("Name", Name);
    v("ChangeImage", ChangeImage);
    v("Imgae", Imgae);
    v("SpeakingText", SpeakingText);
  }
  void execute() override;
  const char* TypeName() const override { return "ChangeText"; }
};

// A choice between option buttons.
class EventOptions : public DialogueInstruct<EventOptions> {
 public:
  std::string Title;
  std::vector<DialogueOptionBtnData> DialogueOptionBtnDatas;

  template <class V>
  void Visit(V& v) {
    v("Title", Title);
    v("DialogueOptionBtnDatas", DialogueOptionBtnDatas);
  }
  void execute() override;
  const char* TypeName() const override { return "EventOptions"; }
};

// Hands back to the tutorial: its next step runs and the dialogue screen hides without closing.
class ContinueTutorial : public DialogueInstruct<ContinueTutorial> {
 public:
  template <class V>
  void Visit(V&) {}
  void execute() override;
  const char* TypeName() const override { return "ContinueTutorial"; }
};

// A dialogue: its instructions in playing order.
struct DialogueLibConfig {
  std::vector<std::shared_ptr<DialogueInstructBase>> DialogueListData;

  template <class V>
  void Visit(V& v) {
    v("DialogueListData", DialogueListData);
  }
};

// The content folder of the dialogues; a dialogue named N is the file dialogues/N.json.
inline constexpr std::string_view kDialogueFolder = "dialogues/";
// The dialogue of the name; null (logged) when there is none or it is not a dialogue.
std::shared_ptr<const DialogueLibConfig> LoadDialogue(const std::string& name);

// An instruction of a known type name; null for an unknown one.
std::unique_ptr<DialogueInstructBase> MakeDialogueInstruct(std::string_view type);

void JsonWrite(engine::ordered_json& out, const std::shared_ptr<DialogueInstructBase>& instruction);
bool JsonRead(const engine::ordered_json& in, std::shared_ptr<DialogueInstructBase>& instruction);
