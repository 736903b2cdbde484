/*
 * Keeps the top bar in step with BattleManager's static observable values, and runs the fade cover
 * that hides itself. Awake wires the button clicks; Init writes the present totals without
 * animation and then subscribes, so later changes arrive through ChangeGold and ChangeExp with a
 * pop. The subscriptions are keyed by this object, which lets Init and OnDestroy drop them the
 * same way.
 */
#include "battle/GlobalUI.h"

#include <algorithm>
#include <string>

#include "battle/BattleManager.h"
#include "battle/UI_SystemMenu.h"
#include "core/GameLog.h"
#include "core/GameRoot.h"
#include "engine/anim/Animator.h"
#include "engine/anim/UIMotion.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "widgets/UiPop.h"

namespace {

// The number is written even on a hidden label, so it is right when the bar comes back; the
// animation plays just while the label is active.
void Count(engine::Text* label, int value) {
  if (!label) return;
  label->text = std::to_string(value);
  if (label->gameObject()->activeInHierarchy()) PlayUiState(label->gameObject());
}

engine::Button* ButtonOf(engine::GameObject* go) { return go ? go->GetComponent<engine::Button>() : nullptr; }

}  // namespace

void GlobalUI::Awake() {
  if (engine::Button* lineup = ButtonOf(LineupBtn.get()))
    lineup->onClick.Subscribe(this, [] {
      if (BattleManager* manager = BattleManager::Instance.get()) manager->openLineup(false);
    });
  if (engine::Button* menu = ButtonOf(MenuBtn.get())) {
    menu->onClick.Subscribe(this, [] {
      if (BattleManager* manager = BattleManager::Instance.get()) manager->openSystemMenu();
    });
    // Escape toggles the menu while this button is shown.
    if (!MenuBtn->GetComponent<SystemMenuKey>()) MenuBtn->AddComponent<SystemMenuKey>();
  }
}

void GlobalUI::PopLineupBtn() {
  engine::GameObject* button = LineupBtn.get();
  if (button && button->activeInHierarchy()) PlayUiState(button, kUiPopState, true);
}

void GlobalUI::Unsubscribe() {
  BattleManager::Gold.OnValueChanged.UnsubscribeOwner(this);
  BattleManager::Exp.OnValueChanged.UnsubscribeOwner(this);
}

void GlobalUI::OnDestroy() { Unsubscribe(); }

void GlobalUI::Init() {
  if (GoldText) GoldText->text = std::to_string(BattleManager::Gold.Value());
  if (ExpText) ExpText->text = std::to_string(BattleManager::Exp.Value());
  // A second run in the same scene subscribes once.
  Unsubscribe();
  BattleManager::Gold.OnValueChanged.Subscribe(this, [this](int value) { ChangeGold(value); });
  BattleManager::Exp.OnValueChanged.Subscribe(this, [this](int value) { ChangeExp(value); });
  if (UiHpGrid) UiHpGrid->CurrentHp(BattleManager::PlayerCurrentHp.Value());
}

void GlobalUI::ChangeGold(int value) { Count(GoldText.get(), value); }

void GlobalUI::ChangeExp(int value) { Count(ExpText.get(), value); }

// Tutorial mode hides the menu button. With no GameRoot the button is shown, as in a normal run.
void GlobalUI::SetEnable() {
  gameObject()->SetActive(true);
  const GameRoot* root = GameRoot::Instance.get();
  if (engine::GameObject* menu = MenuBtn.get()) menu->SetActive(!(root && root->GameMode == GAME_MODE::TUTORIAL));
}

void GlobalUI::Hide() {
  gameObject()->SetActive(false);
  // Switched through its own reference, so the button goes away whether or not it sits under this
  // object.
  if (engine::GameObject* menu = MenuBtn.get()) menu->SetActive(false);
}

void GlobalUI::ShowHpBar() {
  if (UiHpGrid) UiHpGrid->gameObject()->SetActive(true);
}

void GlobalUI::resetRootPos() {
  const int count = static_cast<int>(RoomList.size());
  // The index counts from zero, hence the + 1. The text is written before the range check, so an
  // empty list with the index at -1 reads "0/0".
  if (engine::Text* info = RoomInfoText.get()) info->text = std::to_string(CurrentRoomIndex + 1) + "/" + std::to_string(count);
  engine::RectTransform* root = RoomRoot.get();
  if (!root || CurrentRoomIndex < 0 || CurrentRoomIndex >= count || !RoomList[static_cast<std::size_t>(CurrentRoomIndex)]) {
    GameLog("房间条没有当前房间");
    return;
  }
  const float x = RoomList[static_cast<std::size_t>(CurrentRoomIndex)]->anchoredPosition().x;
  // The farthest the strip may scroll. With the default sizes, 10 rooms give 163 * 10 - 1000 - 83
  // = 547, while 5 rooms give a negative number, raised to 0, and the strip stays put.
  const float far = std::max(0.f, (CellWeight + Spacing) * static_cast<float>(count) - ListWeight - CellWeight);
  // Moves the strip left until the current icon is half a list width in: an icon at x 800 puts the
  // root at -300, and one at x 200 leaves it at 0.
  root->SetAnchoredPosition({-std::clamp(x - ListWeight * 0.5f, 0.f, far), root->anchoredPosition().y});
}

void BlackTransition::Awake() {
  auto clip = engine::AnimationClip::Load(kFadeState);
  if (!clip) {
    // Without its fade the cover would stay over the screen.
    GameLog("黑屏过渡没有动画，直接隐藏");
    Hide();
    return;
  }
  auto* animator = gameObject()->AddComponent<engine::Animator>();
  animator->AddState(kFadeState, clip);
  animator->defaultState = kFadeState;
  if (auto* cover = gameObject()->GetComponent<engine::Image>()) animator->alphaSetter = engine::AlphaSetter(cover);
  // The cover is taken away by this event and not by a timer, so the clip has to raise one named
  // Hide.
  animator->OnEvent("Hide", [this] { Hide(); });
}
