/*
 * Drives a scripted battle with one counter, Step, that selects a branch of a long switch.
 * StepAction raises Step and passes the old value to RunStep; the tutorial's own timers,
 * ActionReceiver and callers of the interface all come through it. Hand and text requests do not
 * act at once: they wait a moment and are dropped if Step has changed by then. The hand's position
 * is shared state, since several texts are placed beside it, so the hand has to be set before the
 * text. Battle() carries what the steps ask of the battle and its screens.
 */
#include "run/tutorial/TutorialContrl.h"

#include <string>

#include "core/GameLog.h"
#include "core/GameRoot.h"
#include "core/SystemSL.h"
#include "engine/core/World.h"
#include "engine/data/Format.h"
#include "engine/time/Time.h"
#include "run/tutorial/TutorialSteps.h"

void TutorialContrl::Awake() {
  Instance = this;
  ITutorialContrl::Instance = engine::InterfaceRef<ITutorialContrl>(this);
  // A scene that lists fewer or more flags still has one per action.
  StepEnd.resize(kActions, false);
  // The one path by which a tap on the touch layer closes the item info.
  if (engine::Button* trigger = ScreenTriggerButton.get())
    trigger->onClick.Subscribe(this, [this] { Battle().CloseItemInfo(); });
}

// The speed is set through statics, which outlive this component, so paused_ records whether there
// is a pause to undo.
void TutorialContrl::OnDestroy() {
  // A scene left during the pause must not take it to the next one.
  if (paused_) SetSpeed(1.f);
  // Cleared only while it still points here, so a tutorial that has since taken over in its own
  // Awake stays registered.
  if (Instance.get() == this) Instance.reset();
  if (ITutorialContrl::Instance.get() == this) ITutorialContrl::Instance = nullptr;
}

// The scene's battle is made on first use, so one handed to SetBattle earlier is kept. A later
// SetBattle destroys the old object and any reference taken from here.
ITutorialBattle& TutorialContrl::Battle() {
  if (!battle_) battle_ = std::make_unique<SceneTutorialBattle>(*this);
  return *battle_;
}

// An index outside the list reads as not done.
bool TutorialContrl::StepEndAt(int index) const {
  return index >= 0 && index < static_cast<int>(StepEnd.size()) && StepEnd[static_cast<std::size_t>(index)];
}

// Step is not reset here: the timer runs whichever step Step holds after one second. The set-up is
// chosen before SetCurrentRoom so that the battle receives a room with its selection filled in.
void TutorialContrl::Init() {
  if (SystemSL* save = CurrentSave()) save->PointCheckAdd(2, "first_enter_tutorial", POINT_CHECK_TYPE::FIRST);
  if (engine::GameObject* black = effectBlack.get()) black->SetActive(true);
  if (!BattleRoomData.RoomConfigList.empty()) BattleRoomData.SelectRoomData = BattleRoomData.RoomConfigList.front();
  else GameLog("教程: 战斗房间没有配置");
  Battle().SetCurrentRoom(BattleRoomData);
  Invoke(1.f, [this] { StepAction(); });
}

// The check at step 7 returns before the counter moves, so the step is held, not lost. With the
// phase at WIN the reward is settled and Step stays 7; a later call with the phase at SELECT runs
// step 7.
void TutorialContrl::StepAction() {
  // Step 7 waits for the battle's reward choice; a win that came while dialogue 1 showed is
  // settled now (the manager settles a battle once).
  if (Step == 7 && Battle().Phase() != GAME_TYPE::SELECT) {
    if (Battle().Phase() == GAME_TYPE::WIN) Battle().RewardSettlement();
    return;
  }
  // Moved on first: a hook that the step itself sets off sees the next step, never this one again.
  const int step = Step++;
  // Past step 41 the counter still rises but nothing runs.
  if (step <= kLastStep) RunStep(step);
}

// Steps, fingers and texts are numbered separately: step 11 uses finger 4, step 32 uses finger 12
// with text 8. Steps 1, 4, 16, 25, 38 and 39 move on by their own timer; the others wait for
// another StepAction call.
void TutorialContrl::RunStep(int step) {
  ITutorialBattle& battle = Battle();
  switch (step) {
    case 0: OpenDialogue(0); break;
    case 1: StepAfter(0.01f); break;
    case 2:
      battle.ShowCardHand();
      IEFingerSet(0);
      IETutorialTextSet(0);
      break;
    case 3:
      battle.ShowStartButton();
      HideIndicatorBox();
      IEFingerSet(1);
      IETutorialTextSet(1);
      break;
    case 4:
      StepAfter(6.f);
      HideHand();
      HideText(1);
      break;
    case 5:
      battle.ShowHeroSkillBar();
      IEFingerSet(2);
      IETutorialTextSet(2);
      break;
    case 6:
      // Stopped as well as hidden, because hiding leaves `moving` set and the old slide could
      // resume when the hand is next shown.
      if (TutorialFingerContrl* hand = Finger.get()) hand->StopMoving();
      HideHand();
      HideText(2);
      // Ends the pause that text 2 began, before the dialogue opens.
      SetSpeed(1.f);
      OpenDialogue(1);
      break;
    case 7:
      IETutorialTextSet(3);
      ShowTrigger(true);
      break;
    case 8:
      IETutorialTextSet(4);
      if (!battle.ShowFirstRelicInfo()) GameLog(std::string("教程: 没有") + TutorialTargetName(TutorialTarget::FirstRelic));
      break;
    case 9:
    case 31:
      battle.GetRewardEnd();
      // Step 8 put up text 4 and step 30 text 11; each of the two closing steps takes down its
      // own.
      HideText(step == 9 ? 4 : 11);
      ShowTrigger(false);
      battle.HideItemInfo();
      break;
    case 10: OpenDialogue(2); break;
    case 11: IEFingerSet(4); break;
    case 12: IEFingerSet(5); break;
    case 14: IETutorialTextSet(6); break;
    case 15: HideText(6); break;
    case 16:
    case 25: StepAfter(0.5f); break;
    case 17:
      battle.ShowCardHand();
      IEFingerSet(0);
      break;
    case 18:
      HideIndicatorBox();
      IEFingerSet(7);
      IETutorialTextSet(7);
      break;
    case 19:
      battle.ShowStartButton();
      ShowHand(true);
      // StandHand stops the hand only when it finds the button; stopping it here keeps it still
      // even if the button is missing.
      if (TutorialFingerContrl* hand = Finger.get()) hand->StopMoving();
      // Placed at once, without the usual wait, as no text is placed by the hand in this step.
      StandHand(battle.ScreenPos(TutorialTarget::StartButton), TutorialTargetName(TutorialTarget::StartButton));
      HideText(7);
      break;
    case 13:
    case 20:
    case 28:
    case 37: HideHand(); break;
    case 21: OpenDialogue(3); break;
    case 22: IEFingerSet(8); break;
    case 23:
      IEFingerSet(5);
      if (engine::GameObject* panel = Step5ShowRoot.get()) panel->SetActive(true);
      break;
    case 24:
      HideHand();
      if (engine::GameObject* panel = Step5ShowRoot.get()) panel->SetActive(false);
      break;
    case 26:
      battle.ShowCardHand();
      IEFingerSet(9);
      IETutorialTextSet(9);
      break;
    case 27:
      battle.ShowStartButton();
      HideIndicatorBox();
      IEFingerSet(1);
      HideText(9);
      break;
    case 29:
      IETutorialTextSet(10);
      ShowTrigger(true);
      break;
    case 30:
      IETutorialTextSet(11);
      if (!battle.ShowFirstConsumableInfo())
        GameLog(std::string("教程: 没有") + TutorialTargetName(TutorialTarget::FirstConsumable));
      break;
    case 32:
      // The confirm button is held back while the hand points at refresh; step 33 gives it back.
      battle.ShowOfferConfirm(false);
      IEFingerSet(12);
      IETutorialTextSet(8);
      break;
    case 33:
      battle.ShowOfferConfirm(true);
      HideHand();
      HideText(8);
      break;
    case 34:
      IEFingerSet(13);
      IETutorialTextSet(12);
      break;
    case 35:
      // Finger 14 stands on the same tile that finger 13 slid to, and that tile's box stays up
      // until step 36 hides it.
      IEFingerSet(14);
      HideText(12);
      break;
    case 36:
      battle.ShowStartButton();
      HideIndicatorBox();
      IEFingerSet(1);
      break;
    case 38:
    case 39: StepAfter(0.01f); break;
    case 40: battle.UnlockArea(); break;
    case 41: Finish(); break;
    default: break;
  }
}

// The done flag is written before the hall is loaded. Without a save system the mode is still
// changed and the hall still loads, but the completion is not kept.
void TutorialContrl::Finish() {
  GameRoot* root = GameRoot::Instance.get();
  SystemSL* save = CurrentSave();
  if (save) save->PointCheckAdd(17, "first_complete_tutorial", POINT_CHECK_TYPE::FIRST);
  if (root) root->GameMode = GAME_MODE::CHAPTER;
  if (save) {
    save->playerGlobalData.BaseTutorial = true;
    save->SaveGlobalData();
  } else {
    GameLog("教程: 没有存档系统，教程完成未保存");
  }
  if (!engine::LoadScene(kHallScene)) GameLog(std::string("教程: 没有场景 ") + kHallScene);
}

void TutorialContrl::After(float seconds, std::function<void()> fn) { Invoke(seconds, std::move(fn)); }

// Unlike the hand and text waits, this one is not tied to the step that asked: it runs whatever
// step is next when the time is up.
void TutorialContrl::StepAfter(float seconds) {
  After(seconds, [this] { StepAction(); });
}

// A missing dialogue does not take the step back; Step has already moved on, so the next
// StepAction runs the step after it.
void TutorialContrl::OpenDialogue(int index) {
  if (index < 0 || index >= static_cast<int>(Dialogues.size())) {
    GameLog("教程: 没有对话 " + std::to_string(index));
    return;
  }
  Battle().OpenDialogue(Dialogues[static_cast<std::size_t>(index)], UI_CLOSE_EVENT::无行动);
}

// Both speeds are set together so that they agree, and paused_ follows them: 0 sets it, 1 clears
// it.
void TutorialContrl::SetSpeed(float speed) {
  paused_ = speed == 0.f;
  GameRoot::GlobalSpeed = speed;
  engine::Time::SetTimeScale(speed);
}

void TutorialContrl::ShowTrigger(bool shown) {
  if (engine::Button* trigger = ScreenTriggerButton.get()) trigger->gameObject()->SetActive(shown);
}

void TutorialContrl::ShowHand(bool shown) {
  if (TutorialFingerContrl* hand = Finger.get()) hand->gameObject()->SetActive(shown);
}

void TutorialContrl::HideHand() { ShowHand(false); }

std::optional<engine::Vector2> TutorialContrl::HandPos() const {
  const TutorialFingerContrl* hand = Finger.get();
  return hand ? std::optional<engine::Vector2>(tutorial_steps::ScreenPos(*hand->gameObject())) : std::nullopt;
}

// `offset` is in screen pixels, already scaled by the caller. When the target is missing, a hand
// that was sliding goes on sliding, since StandAt is not reached.
void TutorialContrl::StandHand(std::optional<engine::Vector2> at, const std::string& what, engine::Vector2 offset) {
  TutorialFingerContrl* hand = Finger.get();
  if (!hand) return;
  if (!at) {
    GameLog("教程: 手指目标不在，" + what);
    return;
  }
  const engine::Vector2 p = *at + offset;
  hand->StandAt(p.x, p.y);
}

// Both ends are needed. If both are missing, the log names only the start.
void TutorialContrl::SlideHand(std::optional<engine::Vector2> from, const std::string& what, std::optional<engine::Vector2> to,
                               const std::string& toWhat) {
  TutorialFingerContrl* hand = Finger.get();
  if (!hand) return;
  if (!from || !to) {
    GameLog("教程: 手指目标不在，" + (!from ? what : toWhat));
    return;
  }
  hand->MoveToPos(from->x, from->y, to->x, to->y);
}

void TutorialContrl::IEFingerSet(int n) {
  // Step was raised before RunStep, so step 2 asks with Step at 3. If another step runs within the
  // wait, Step is 4 and the request is dropped.
  const int asked = Step;
  After(kFingerWait, [this, n, asked] {
    if (Moved(asked, "引导手指 " + std::to_string(n))) return;
    FingerSet(n);
  });
}

void TutorialContrl::FingerSet(int n) {
  if (!Finger) {
    GameLog("教程: 没有引导手指");
    return;
  }
  ShowHand(true);
  ITutorialBattle& battle = Battle();
  // Offsets are in reference pixels and y grows upwards: at a scale of 1.5, {20, -40} becomes 30
  // pixels right and 60 down.
  const float s = tutorial_steps::Scale();
  auto target = [&](TutorialTarget t) { return battle.ScreenPos(t); };
  auto name = [](TutorialTarget t) { return std::string(TutorialTargetName(t)); };
  auto world = [&](float x, float z) { return battle.WorldToScreen({x, 0.f, z}); };
  auto worldName = [](float x, float z) {
    return "场景点 (" + engine::Format::General(x) + ", " + engine::Format::General(z) + ")";
  };
  // A slide from a screen target onto a tile, with the tile's box.
  auto slideToTile = [&](TutorialTarget from, float x, float z) {
    SlideHand(target(from), name(from), world(x, z), worldName(x, z));
    // The box is shown even when SlideHand lacked an end, so the tile is still marked.
    ShowIndicatorBox(x, 0.f, z, SHAPE::NORMAL);
  };
  switch (n) {
    case 0: slideToTile(TutorialTarget::HandCard, -6.f, -3.464102f); break;
    case 1: StandHand(target(TutorialTarget::StartButton), name(TutorialTarget::StartButton)); break;
    case 2:
      SlideHand(target(TutorialTarget::HeroSkill), name(TutorialTarget::HeroSkill), target(TutorialTarget::FirstEnemy),
                name(TutorialTarget::FirstEnemy));
      break;
    case 4: StandHand(target(TutorialTarget::OfferThird), name(TutorialTarget::OfferThird), {20.f * s, -40.f * s}); break;
    case 5: StandHand(target(TutorialTarget::OfferConfirm), name(TutorialTarget::OfferConfirm), {0.f, -6.f * s}); break;
    case 7: StandHand(world(1.5f, -2.598076f), worldName(1.5f, -2.598076f)); break;
    case 8: StandHand(target(TutorialTarget::OfferSecond), name(TutorialTarget::OfferSecond), {20.f * s, -40.f * s}); break;
    case 9: slideToTile(TutorialTarget::HandCard, -6.f, -1.732051f); break;
    case 12: StandHand(target(TutorialTarget::OfferRefresh), name(TutorialTarget::OfferRefresh), {10.f * s, -6.f * s}); break;
    case 13: slideToTile(TutorialTarget::FirstConsumable, -7.5f, -2.598076f); break;
    case 14: StandHand(world(-7.5f, -2.598076f), worldName(-7.5f, -2.598076f)); break;
    default: break;  // the hand shows where it is
  }
}

// This wait is longer than the hand's because TextSet reads the hand's position for texts placed
// by it.
void TutorialContrl::IETutorialTextSet(int i) {
  const int asked = Step;
  After(kTextWait, [this, i, asked] {
    if (Moved(asked, "文字 " + std::to_string(i))) return;
    TextSet(i);
  });
}

// Compares for inequality, so a SetStep to an earlier number within the wait drops the request
// too.
bool TutorialContrl::Moved(int asked, const std::string& what) const {
  if (Step == asked) return false;
  // A later step came within the wait (a press right as a button shows): its hand, text and box
  // stand, and this step's would come back over them; the skill's pause would outlast the skill.
  GameLog("教程: 步骤已过，不再显示" + what);
  return true;
}

namespace {

// Where text i goes: what it is placed by and the offset in reference pixels.
struct TextPlace {
  // When true, the hand is the anchor and `target` is ignored.
  bool byHand;
  TutorialTarget target;
  engine::Vector2 offset;
};

std::optional<TextPlace> PlaceOfText(int i) {
  switch (i) {
    case 0:
    case 9: return TextPlace{true, {}, {280.f, 33.f}};
    case 1:
    case 8: return TextPlace{true, {}, {0.f, 80.f}};
    case 2: return TextPlace{true, {}, {200.f, 33.f}};
    case 3: return TextPlace{false, TutorialTarget::FirstRelic, {100.f, -126.f}};
    case 4: return TextPlace{false, TutorialTarget::ItemInfo, {0.f, -230.f}};
    case 6: return TextPlace{false, TutorialTarget::MapMarker, {410.f, 10.f}};
    case 7: return TextPlace{true, {}, {0.f, -80.f}};
    case 10: return TextPlace{false, TutorialTarget::FirstConsumable, {129.f, -126.f}};
    case 11: return TextPlace{false, TutorialTarget::ItemInfo, {-130.f, -230.f}};
    case 12: return TextPlace{true, {}, {230.f, 1.f}};
    default: return std::nullopt;
  }
}

}  // namespace

// The text is counted first, as check 3 + i (text 0 is 3, text 12 is 15), even if it then has no
// place. A number without a place returns before ShowText, so the text already up stays.
void TutorialContrl::TextSet(int i) {
  if (SystemSL* save = CurrentSave())
    save->PointCheckAdd(3 + i, "first_active_tutorial_text_" + std::to_string(i), POINT_CHECK_TYPE::FIRST);
  const std::optional<TextPlace> place = PlaceOfText(i);
  if (!place) return;
  const std::optional<engine::Vector2> anchor = place->byHand ? HandPos() : Battle().ScreenPos(place->target);
  // A missing anchor is logged but does not stop the text: `at` stays empty and ShowText leaves it
  // where it stands.
  if (!anchor)
    GameLog("教程: 文字 " + std::to_string(i) + " 的位置目标不在，" +
            (place->byHand ? std::string("引导手指") : std::string(TutorialTargetName(place->target))));
  std::optional<engine::Vector2> at;
  // With the hand at (400, 100) and a scale of 1.5, text 0's offset (280, 33) becomes (420, 49.5)
  // and the text goes to (820, 149.5).
  if (anchor) at = *anchor + place->offset * tutorial_steps::Scale();
  tutorial_steps::ShowText(TutorialObjList, i, at, "教程");
  // The game pauses on the hero skill's text until the skill is used.
  if (i == 2) SetSpeed(0.f);
}

void TutorialContrl::HideText(int i) { tutorial_steps::HideText(TutorialObjList, i); }

// Each action moves the tutorial on once; repeats are ignored.
void TutorialContrl::ActionReceiver(int action) {
  if (action < 0 || action >= static_cast<int>(StepEnd.size())) {
    GameLog("教程: 未知的行动 " + std::to_string(action));
    return;
  }
  if (StepEnd[static_cast<std::size_t>(action)]) return;
  StepAction();
  // Set after the step, so code run inside StepAction still reads this action as not done. It is
  // set even when StepAction held at step 7.
  StepEnd[static_cast<std::size_t>(action)] = true;
}

void TutorialContrl::ShowIndicatorBox(float x, float y, float z, SHAPE shape) {
  // The member IndicatorBox hides the class of the same name, so the type needs the leading `::`.
  if (::IndicatorBox* box = IndicatorBox.get()) box->ShowBox({x, y, z}, shape);
  else GameLog("教程: 没有格子提示框");
}

void TutorialContrl::HideIndicatorBox() {
  if (::IndicatorBox* box = IndicatorBox.get()) box->Hide();
}
