#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "battle/IndicatorBox.h"
#include "battle/RunScreens.h"
#include "core/Enums.h"
#include "core/RoomRecords.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector2.h"
#include "engine/ui/Button.h"
#include "run/DialogueContrl.h"
#include "run/tutorial/TutorialBattle.h"
#include "run/tutorial/TutorialFingerContrl.h"

// The scripted first run: a step counter that the tutorial's own waits and the hooks of the battle
// flow and the screens move on, each step showing a dialogue, the hand, a text or parts of the
// screens.
class TutorialContrl : public engine::Component, public ITutorialContrl {
 public:
  static constexpr int kLastStep = 41;
  static constexpr int kActions = 11;

  static inline engine::Ref<TutorialContrl> Instance;

  RoomData BattleRoomData;  // the tutorial's battle room; its first set-up is played
  int Step = 0;
  std::vector<engine::Ref<engine::GameObject>> TutorialObjList;  // the texts, by text number
  engine::Ref<TutorialFingerContrl> Finger;                      // the pointing hand
  std::vector<bool> StepEnd = std::vector<bool>(kActions, false);
  // Full screen, shown while a text must be read; a tap closes the item info.
  engine::Ref<engine::Button> ScreenTriggerButton;
  engine::Ref<engine::GameObject> ScreenBack;
  engine::Ref<::IndicatorBox> IndicatorBox;
  SHAPE BoxShape = SHAPE::NORMAL;
  engine::Ref<engine::GameObject> Step5ShowRoot;
  engine::Ref<engine::GameObject> effectBlack;
  engine::Ref<::DialogueContrl> DialogueContrl;
  std::vector<std::string> Dialogues;  // dialogues 0 to 3, by content name

  template <class V>
  void Visit(V& v) {
    v("BattleRoomData", BattleRoomData);
    v("Step", Step);
    v("TutorialObjList", TutorialObjList);
    v("Finger", Finger);
    v("StepEnd", StepEnd);
    v("ScreenTriggerButton", ScreenTriggerButton);
    v("ScreenBack", ScreenBack);
    v("IndicatorBox", IndicatorBox);
    v("BoxShape", BoxShape);
    v("Step5ShowRoot", Step5ShowRoot);
    v("effectBlack", effectBlack);
    v("DialogueContrl", DialogueContrl);
    v("Dialogues", Dialogues);
  }

  void Awake() override;
  void OnDestroy() override;

  int GetStep() const override { return Step; }
  void SetStep(int step) override { Step = step; }
  bool StepEndAt(int index) const override;
  void Init() override;
  void StepAction() override;
  void ActionReceiver(int action) override;

  void ShowIndicatorBox(float x, float y, float z, SHAPE shape);
  void HideIndicatorBox();
  // After 0.02 s: the hand shown and sent to target n.
  void IEFingerSet(int n);
  // After 0.03 s: text i counted, every text hidden and text i placed.
  void IETutorialTextSet(int i);

  // What the steps ask of the battle; the scene's own unless a test hands in another.
  void SetBattle(std::unique_ptr<ITutorialBattle> battle) { battle_ = std::move(battle); }
  ITutorialBattle& Battle();

 private:
  static constexpr const char* kHallScene = "GameHall";
  static constexpr float kFingerWait = 0.02f;
  static constexpr float kTextWait = 0.03f;

  void RunStep(int step);
  void Finish();
  void After(float seconds, std::function<void()> fn);
  void StepAfter(float seconds);
  void OpenDialogue(int index);
  void FingerSet(int n);
  void TextSet(int i);
  void HideText(int i);
  void ShowTrigger(bool shown);
  void ShowHand(bool shown);
  void HideHand();
  std::optional<engine::Vector2> HandPos() const;
  // A missing target leaves the hand where it is, with a log line naming it.
  void SlideHand(std::optional<engine::Vector2> from, const std::string& what, std::optional<engine::Vector2> to,
                 const std::string& toWhat);
  void StandHand(std::optional<engine::Vector2> at, const std::string& what, engine::Vector2 offset = {});
  // The pause of text 2 and its end at step 6.
  void SetSpeed(float speed);
  // Whether a later step has run since the step that asked for `what` (Step was `asked` then).
  bool Moved(int asked, const std::string& what) const;

  std::unique_ptr<ITutorialBattle> battle_;
  bool paused_ = false;
};
