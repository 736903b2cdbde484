#include "run/DialogueLibConfig.h"

#include "battle/RunScreens.h"
#include "core/GameLog.h"
#include "core/TypedJson.h"
#include "engine/core/GameObject.h"
#include "engine/data/Assets.h"
#include "run/DialogueContrl.h"
#include "run/DialogueTypewriter.h"

void DialogueInstructBase::init(DialogueContrl* screen) {
  belonger = screen;
  execute();
}

void ChangeText::execute() {
  DialogueContrl* screen = belonger.get();
  if (!screen) return;
  if (engine::GameObject* speech = screen->DialogueRoot.get()) speech->SetActive(true);
  if (engine::GameObject* options = screen->DialogueOptionsRoot.get()) options->SetActive(false);
  engine::Ref<DialogueContrl> owner = screen;
  TypeTextComponentUtility::TypeText(screen->DialogueText.get(), SpeakingText, screen->TextSpeed, [owner] {
    if (DialogueContrl* s = owner.get()) s->CanPush(true);
  });
  if (ChangeName)
    if (engine::Text* name = screen->NameText.get()) name->text = Name;
  if (ChangeImage)
    if (engine::Image* picture = screen->Image.get()) {
      picture->sprite = Imgae;
      picture->SetEnabled(!Imgae.empty());
    }
}

void EventOptions::execute() {
  DialogueContrl* screen = belonger.get();
  if (!screen) return;
  // A choice of nothing would hold the dialogue for good: it goes on instead.
  if (DialogueOptionBtnDatas.empty()) {
    GameLog("对话 " + screen->DialogueLibConfig + " 的选项为空，继续");
    screen->PlayNextInstruct(0.f);
    return;
  }
  screen->ShowOptions(Title, DialogueOptionBtnDatas);
}

void ContinueTutorial::execute() {
  DialogueContrl* screen = belonger.get();
  if (!screen) return;
  ITutorialContrl* tutorial = ITutorialContrl::Instance.get();
  if (!tutorial) {
    GameLog("对话 " + screen->DialogueLibConfig + " 要回到教程，但场景没有教程，关闭对话");
    screen->ResetPlot();
    screen->UICloseEvent();
    return;
  }
  // Hidden first: a step that opens the next dialogue on this screen keeps it shown.
  screen->gameObject()->SetActive(false);
  tutorial->StepAction();
}

std::unique_ptr<DialogueInstructBase> MakeDialogueInstruct(std::string_view type) {
  if (type == "ChangeText") return std::make_unique<ChangeText>();
  if (type == "EventOptions") return std::make_unique<EventOptions>();
  if (type == "ContinueTutorial") return std::make_unique<ContinueTutorial>();
  if (type == "DialogueInstructBase") return std::make_unique<DialogueInstructBase>();
  return nullptr;
}

std::unique_ptr<DialogueOpptionInstructBase> MakeDialogueOption(std::string_view type) {
  if (type == "GetGlobalBuff") return std::make_unique<GetGlobalBuff>();
  if (type == "GetGold") return std::make_unique<GetGold>();
  if (type == "GetLife") return std::make_unique<GetLife>();
  if (type == "GetSacred") return std::make_unique<GetSacred>();
  if (type == "GetRandomSacred") return std::make_unique<GetRandomSacred>();
  if (type == "GetRandomConsumables") return std::make_unique<GetRandomConsumables>();
  if (type == "GetRandomFigure") return std::make_unique<GetRandomFigure>();
  if (type == "DialogueOpptionInstructBase") return std::make_unique<DialogueOpptionInstructBase>();
  return nullptr;
}

namespace {

// A typed entry of a dialogue; one that cannot be read reads as none, with a line naming it. A field
// of the wrong type keeps its default and logs; the entry stays, and the read says so.
template <class Base, class Make>
bool ReadDialogueEntry(const engine::ordered_json& in, std::shared_ptr<Base>& entry, Make make, const char* what) {
  entry = nullptr;
  return ReadTypedJson(in, entry, make, [what](const std::string* type) {
    if (!type)
      GameLog(std::string("对话: ") + what + "没有类型名，跳过");
    else
      GameLog(std::string("对话: 未知的") + what + " " + *type + "，跳过");
  });
}

}  // namespace

void JsonWrite(engine::ordered_json& out, const std::shared_ptr<DialogueInstructBase>& instruction) {
  WriteTypedJson(out, instruction);
}

bool JsonRead(const engine::ordered_json& in, std::shared_ptr<DialogueInstructBase>& instruction) {
  return ReadDialogueEntry(in, instruction, MakeDialogueInstruct, "指令");
}

void JsonWrite(engine::ordered_json& out, const std::shared_ptr<DialogueOpptionInstructBase>& action) {
  WriteTypedJson(out, action);
}

bool JsonRead(const engine::ordered_json& in, std::shared_ptr<DialogueOpptionInstructBase>& action) {
  return ReadDialogueEntry(in, action, MakeDialogueOption, "选项动作");
}

std::shared_ptr<const DialogueLibConfig> LoadDialogue(const std::string& name) {
  // The name comes from content or a save: the catalogue of known assets decides, never a path.
  std::string path = std::string(kDialogueFolder) + name + ".json";
  if (!engine::Assets::Exists(path)) {
    GameLog("对话 " + name + " 不存在");
    return nullptr;
  }
  auto dialogue = engine::Assets::Load<DialogueLibConfig>(path);
  if (!dialogue) GameLog("对话 " + name + " 无法读取");
  return dialogue;
}
