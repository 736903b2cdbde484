/*
 * Takes the panel from the settled rewards to the return to the run. GetData builds a frame for
 * each reward and starts Show, which pops them in, settles the heart lost in a defeat and then
 * offers the continuation buttons. A button's GetReward stores its value and starts
 * GetRewardAction, which performs the first item left in ItemList. The end of that item, or of the
 * pick it opened, calls GetRewardAction again, until the empty list hands control to the tutorial
 * or the battle manager.
 */
#include "battle/RewardInterface.h"

#include <algorithm>
#include <string>

#include "battle/BattleManager.h"
#include "battle/GlobalUI.h"
#include "battle/UIBattle.h"
#include "core/GameLog.h"
#include "core/GameRoot.h"
#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"
#include "engine/data/Template.h"
#include "engine/ui/Button.h"
#include "widgets/UiPop.h"

namespace {

constexpr const char* kRoomEditorScene = "RoomEditor";
// The tutorial steps whose reward panel hands back to the tutorial instead of the run.
constexpr int kTutorialPanelSteps[] = {29, 7};
constexpr int kTutorialLineupStep = 3;

// Null outside tutorial mode even when a controller exists, so one null check in the callers
// covers both conditions.
ITutorialContrl* Tutorial() {
  const GameRoot* root = GameRoot::Instance.get();
  return root && root->GameMode == GAME_MODE::TUTORIAL ? ITutorialContrl::Instance.get() : nullptr;
}

const char* RewardName(REWARD type) {
  const GameRoot* root = GameRoot::Instance.get();
  if (root)
    if (auto it = root->RewardString.find(type); it != root->RewardString.end()) return it->second.c_str();
  return "?";
}

}  // namespace

void RewardInterface::Awake() {
  for (std::size_t i = 0; i < getButtonList.size(); ++i) {
    engine::RectTransform* rect = getButtonList[i].get();
    auto* button = rect ? rect->gameObject()->GetComponent<engine::Button>() : nullptr;
    if (!button) continue;
    // A button without an authored value passes its index: with ButtonValues {5} and two buttons,
    // the first passes 5 and the second 1.
    const int value = i < ButtonValues.size() ? ButtonValues[i] : static_cast<int>(i);
    button->onClick.Subscribe(this, [this, value] { GetReward(value); });
  }
}

void RewardInterface::Open(UI_CLOSE_EVENT) {
  gameObject()->SetActive(true);
  GameLog("打开 " + gameObject()->name());
}

void RewardInterface::ApplyLayout(engine::ContentSizeFitter* fitter, engine::RectTransform* itemRoot, int count) {
  const bool narrow = count < 3;
  if (fitter)
    fitter->horizontalFit = narrow ? engine::ContentSizeFitter::FitMode::Unconstrained
                                   : engine::ContentSizeFitter::FitMode::PreferredSize;
  // Only the x offsets change, to -246 and 246; the y offsets are read back and kept.
  if (narrow && itemRoot) {
    itemRoot->SetOffsetMin({-kNarrowOffset, itemRoot->offsetMin().y});
    itemRoot->SetOffsetMax({kNarrowOffset, itemRoot->offsetMax().y});
  }
}

void RewardInterface::ResetItemRoot(engine::ContentSizeFitter* fitter, engine::RectTransform* itemRoot, int count) {
  ApplyLayout(fitter, itemRoot, count);
  // The loop walks a copy of the child list, so a destruction that alters the list cannot upset
  // the iteration.
  if (itemRoot)
    for (engine::Transform* child : std::vector<engine::Transform*>(itemRoot->transform()->children()))
      engine::Destroy(child->gameObject());
}

void RewardInterface::ShowButton(std::size_t index, bool shown, bool pop) {
  engine::RectTransform* rect = index < getButtonList.size() ? getButtonList[index].get() : nullptr;
  if (!rect) return;
  rect->gameObject()->SetActive(shown);
  if (shown && pop) {
    // The pop grows from zero scale. When PlayUiState returns false the full size is set directly,
    // or the button would stay invisible.
    rect->transform()->SetLocalScale({0.f, 0.f, 1.f});
    if (!PlayUiState(rect->gameObject())) rect->transform()->SetLocalScale({1.f, 1.f, 1.f});
  }
}

void RewardInterface::GetData(const std::vector<RewardData>& rewards) {
  // What the panel shows, for whoever reads the log.
  std::string shown = gameObject()->name() + " 奖励:";
  for (const RewardData& r : rewards) shown += std::string(" ") + RewardName(r.type) + " " + std::to_string(r.number);
  GameLog(shown);

  ResetItemRoot(BackFitter.get(), GetItemRoot.get(), static_cast<int>(rewards.size()));
  engine::RectTransform* root = GetItemRoot.get();
  ItemList.clear();
  const GameRoot* game = GameRoot::Instance.get();
  for (const RewardData& reward : rewards) {
    engine::GameObject* frame = root ? engine::Instantiate(RewardItemBack, root->transform()) : nullptr;
    if (!frame) {
      GameLog("奖励框模板缺失: " + RewardItemBack);
      // Each reward uses the same frame template and root, so the build stops here and the panel
      // goes on with the items it already has.
      break;
    }
    std::string widget;
    if (game)
      if (auto it = game->GetItemPrefab.find(reward.type); it != game->GetItemPrefab.end()) widget = it->second;
    engine::GameObject* built = widget.empty() ? nullptr : engine::Instantiate(widget, frame->transform());
    RewardItem* item = built ? built->GetComponent<RewardItem>() : nullptr;
    if (!item) {
      // A kind without its own widget still shows its amount on the bare frame.
      if (built) engine::Destroy(built);
      item = frame->AddComponent<RewardItem>();
      if (engine::Transform* count = frame->transform()->Find("Count")) {
        count->gameObject()->SetActive(true);
        item->TextLabel = count->gameObject()->GetComponent<engine::Text>();
      }
    }
    // Init writes the amount into TextLabel, so the label of a bare frame has to be assigned
    // before this call.
    item->Init(this, reward, frame);
    ItemList.emplace_back(item);
    // Frames wait at zero scale with their animator off until Show reaches them.
    frame->transform()->SetLocalScale({0.f, 0.f, 1.f});
    if (auto* animator = frame->GetComponent<engine::Animator>()) animator->SetEnabled(false);
  }
  for (std::size_t i = 0; i < getButtonList.size(); ++i) ShowButton(i, false, false);
  rewardTaken_ = false;
  // An earlier show may still be waiting; left running beside the new one, it could take a second
  // heart for the same loss.
  StopRoutine(show_);
  show_ = StartRoutine(Show());
}

engine::Routine RewardInterface::Show() {
  BattleManager* manager = BattleManager::Instance.get();
  const bool lost = BattleManager::GameType != GAME_TYPE::WIN;
  if (lost && UiHpGrid) UiHpGrid->CurrentHp(BattleManager::PlayerCurrentHp.Value());
  co_await engine::Wait(kStartWait);
  // The copy keeps the iteration valid if ItemList changes during the waits, and the references
  // let an item destroyed meanwhile be skipped.
  for (const engine::Ref<RewardItem>& ref : std::vector<engine::Ref<RewardItem>>(ItemList)) {
    RewardItem* item = ref.get();
    if (!item) continue;
    engine::GameObject* frame = item->Frame();
    if (!frame) continue;
    if (!PlayUiState(frame)) frame->transform()->SetLocalScale({1.f, 1.f, 1.f});
    co_await engine::Wait(kItemStep);
  }
  // A test battle is no run: its loss takes no heart, ends no run and deletes no save.
  const GameRoot* root = GameRoot::Instance.get();
  const bool test = root && root->IsTestMode;
  // Losing to a treasure chest in an unknown room costs no heart.
  if (lost && !test && !(manager && manager->UnknownRoomType == UNKNOWN_ROOM_TYPE::TREASURE_CHEST)) {
    co_await engine::Wait(kHeartWait);
    const int hearts = BattleManager::PlayerCurrentHp.Value();
    // At most one heart goes: 3 hearts give n = 1 and leave 2, 1 leaves 0 and leads to the game
    // over below, and 0 gives n = 0 and stays 0.
    const int n = std::clamp(hearts, 0, 1);
    if (manager && manager->IsBossBattle) GameLog("是boss战");
    for (int i = 0; i < n; ++i) {
      if (UiHpGrid) UiHpGrid->LostHp(1);
      co_await engine::Wait(kHeartStep);
    }
    if (manager) manager->SetPlayerHpValue(hearts - n);
    else BattleManager::PlayerCurrentHp.SetValue(hearts - n);
  }
  // Reads the value just stored, so the last heart lost above ends the run here, before any
  // continuation button shows.
  if (BattleManager::PlayerCurrentHp.Value() <= 0 && !test) {
    co_await engine::Wait(kGameOverWait);
    GameLog("生命耗尽，游戏结束");
    if (manager) manager->DeleteRunSave();
    gameObject()->SetActive(false);
    engine::GameObject* over = manager ? manager->GameOver.get() : nullptr;
    if (over) over->SetActive(true);
    else GameLog("场景没有 GameOver 面板");
    co_return;
  }
  if (!lost) {
    ShowButton(0, true, true);
    co_return;
  }
  const RoomData* room = manager ? &manager->currentRoomData : nullptr;
  const bool boss = room && room->IsBossBattle;
  const bool unknown = room && room->Type == ROOM_TYPE::UNKNOWN;
  // After a loss, a boss room that is not unknown shows only button 0, and an unknown room without
  // a boss only button 1. The other cases, a missing manager included, show both.
  ShowButton(0, boss || !unknown, true);
  ShowButton(1, unknown || !boss, true);
}

void RewardInterface::GetReward(int type) {
  if (rewardTaken_) return;
  rewardTaken_ = true;
  BattleManager* manager = BattleManager::Instance.get();
  // Stored before the chain starts, because with no items GetRewardAction reaches GetRewardEnd
  // within this same call.
  if (manager) manager->BattleResult = type;
  const GameRoot* root = GameRoot::Instance.get();
  if (root && root->IsTestMode) {
    // A test battle returns to the editor without performing its rewards.
    engine::LoadScene(kRoomEditorScene);
  } else if (manager) {
    GlobalUI* bar = manager->GlobalDataUI.get();
    if (bar) bar->SetEnable();
    // The fight hid both bars; the player's come back for the items this panel hands out.
    if (auto* battle = dynamic_cast<UIBattle*>(manager->BattleUI.get()))
      for (engine::GameObject* shown : {battle->ArticlesList.gameObject(), battle->TacticsList.gameObject()})
        if (shown) shown->SetActive(true);
    // The lineup button stays hidden until the tutorial action of index 3 is done.
    if (ITutorialContrl* tutorial = Tutorial(); tutorial && !tutorial->StepEndAt(kTutorialLineupStep) && bar)
      if (engine::GameObject* lineup = bar->LineupBtn.get()) lineup->SetActive(false);
    if (root && root->GameMode == GAME_MODE::TOWER)
      if (ITowerContrl* tower = ITowerContrl::Instance.get()) tower->ShowEngravingBar();
    GetRewardAction();
  }
  for (std::size_t i = 0; i < getButtonList.size(); ++i) ShowButton(i, false, false);
}

void RewardInterface::GetRewardAction() {
  // Items destroyed since the last turn are dropped first, so they neither count for the layout
  // nor take a turn.
  std::erase_if(ItemList, [](const engine::Ref<RewardItem>& item) { return !item; });
  // Counts the item about to act, since its frame is still on show: of three rewards, the second
  // call sees two left and switches to the narrow layout.
  if (ItemList.size() <= 2) Layout(static_cast<int>(ItemList.size()));
  if (!ItemList.empty()) {
    engine::Ref<RewardItem> next = ItemList.front();
    // Removed before it acts, so the call made at its end finds the next reward at the front.
    ItemList.erase(ItemList.begin());
    Invoke(kActionWait, [next] {
      if (RewardItem* item = next.get()) item->Action();
    });
    return;
  }
  gameObject()->SetActive(false);
  if (ITutorialContrl* tutorial = Tutorial()) {
    const int step = tutorial->GetStep();
    if (std::find(std::begin(kTutorialPanelSteps), std::end(kTutorialPanelSteps), step) != std::end(kTutorialPanelSteps)) {
      tutorial->StepAction();
      return;
    }
  }
  // Reached in a normal run and also at tutorial steps outside kTutorialPanelSteps.
  if (BattleManager* manager = BattleManager::Instance.get()) manager->GetRewardEnd();
}
