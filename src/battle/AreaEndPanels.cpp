/*
 * Runs the two panels that close an area: one offers the way back or the next tower level, the
 * other reveals new unlocks one by one. Buttons are subscribed in Awake, and their handlers call
 * BattleManager or the tutorial before hiding the panel. In the unlock popup, GetData builds the
 * items hidden and starts Show, which reveals them over time and brings up the button last.
 */
#include "battle/AreaEndPanels.h"

#include <string>

#include "battle/BattleManager.h"
#include "battle/BattleManagerLink.h"
#include "battle/RewardInterface.h"
#include "core/GameLog.h"
#include "core/GameRoot.h"
#include "engine/core/World.h"
#include "engine/ui/RectTransform.h"
#include "widgets/CardBase.h"
#include "widgets/SelectItemBase.h"
#include "widgets/UiPop.h"

namespace {

constexpr int kTutorialUnlockStep = 41;
constexpr const char* kRelicTag = "圣 物";

void ShowButton(engine::Button* button, bool shown) {
  if (button) button->gameObject()->SetActive(shown);
}

}  // namespace

void CongratulationInterface::Awake() {
  if (engine::Button* end = EndLevel.get()) end->onClick.Subscribe(this, [this] { End(); });
  if (engine::Button* next = GoNext.get()) next->onClick.Subscribe(this, [this] { TowerNextArea(); });
}

// Both buttons are hidden first, so a panel used again does not keep the button of its previous
// opening.
void CongratulationInterface::Set(bool end) {
  ShowButton(EndLevel.get(), false);
  ShowButton(GoNext.get(), false);
  gameObject()->SetActive(true);
  GameLog(std::string("打开 ") + gameObject()->name() + (end ? " 结束" : " 下一层"));
  ShowButton(end ? EndLevel.get() : GoNext.get(), true);
}

void CongratulationInterface::End() {
  if (BattleManager* manager = BattleManager::Instance.get()) manager->UnlockAndBack();
  gameObject()->SetActive(false);
}

void CongratulationInterface::TowerNextArea() {
  if (BattleManager* manager = BattleManager::Instance.get()) manager->GoTowerNextArea();
  gameObject()->SetActive(false);
}

void UnLockInterface::Awake() {
  if (engine::Button* b = Button.get()) b->onClick.Subscribe(this, [this] { End(); });
}

void UnLockInterface::GetData(int type, const std::vector<int>& ids) {
  gameObject()->SetActive(true);
  RewardInterface::ResetItemRoot(BackFitter.get(), GetItemRoot.get(), static_cast<int>(ids.size()));
  engine::RectTransform* root = GetItemRoot.get();
  ItemList.clear();
  const GameRoot* game = GameRoot::Instance.get();
  for (int id : ids) {
    engine::GameObject* shown = nullptr;
    // With no game root or item root the popup stays empty, but Show still runs and brings up the
    // button that closes it.
    if (!game || !root) break;
    if (type == 0) {
      // The row lays out rectangles, not their scale: each card stands in a holder of its shown size.
      const FigureConfig* config = game->GetFigureConfig(id);
      CardBase* card = config ? CardBase::CreateHeld(*config, root->transform(), kCardScale, "Unlock" + std::to_string(id))
                              : nullptr;
      // The card's parent is its holder; hiding that rather than the card takes the whole slot out
      // of view.
      shown = card ? card->transform()->parent()->gameObject() : nullptr;
    } else {
      const SacredConfig* relic = game->SacredLibConfig.Get(id);
      SelectItemBase* item = relic ? SelectItemBase::Create(*relic, root->transform()) : nullptr;
      if (item && item->Tag) item->Tag->text = kRelicTag;
      shown = item ? item->gameObject() : nullptr;
    }
    if (!shown) {
      GameLog("解锁弹窗: 没有 " + std::to_string(id) + " 的卡面，跳过");
      continue;
    }
    shown->SetActive(false);
    ItemList.emplace_back(shown);
  }
  ShowButton(Button.get(), false);
  // A reveal still running from an earlier call has to stop, or two routines would work on the
  // same list and button.
  StopRoutine(show_);
  show_ = StartRoutine(Show());
}

engine::Routine UnLockInterface::Show() {
  co_await engine::Wait(kStartWait);
  // Iterates over a copy because the loop is suspended at each wait, and a change to ItemList
  // meanwhile would invalidate its iterators. With three items they appear after about 0.5, 0.6
  // and 0.7 seconds, and the button after 0.8.
  for (const engine::Ref<engine::GameObject>& ref : std::vector<engine::Ref<engine::GameObject>>(ItemList)) {
    if (engine::GameObject* go = ref.get()) go->SetActive(true);
    if (BattleManager* manager = BattleManager::Instance.get()) manager->Context()->PlaySound("GetItem");
    co_await engine::Wait(kItemStep);
  }
  if (engine::Button* b = Button.get()) {
    b->gameObject()->SetActive(true);
    b->transform()->SetLocalScale({0.f, 0.f, 1.f});
    // The button starts at zero scale for its opening animation; if none could be played, full
    // scale is set here, or it would stay invisible.
    if (!PlayUiState(b->gameObject())) b->transform()->SetLocalScale({1.f, 1.f, 1.f});
  }
}

// In the tutorial the button advances the script only at the expected step; at other steps it just
// closes the popup. Outside it, or without a game root, the battle manager takes over.
void UnLockInterface::End() {
  const GameRoot* root = GameRoot::Instance.get();
  if (root && root->GameMode == GAME_MODE::TUTORIAL) {
    ITutorialContrl* tutorial = ITutorialContrl::Instance.get();
    if (tutorial && tutorial->GetStep() == kTutorialUnlockStep) tutorial->StepAction();
  } else if (BattleManager* manager = BattleManager::Instance.get()) {
    manager->UnlockAndBack();
  }
  gameObject()->SetActive(false);
}
