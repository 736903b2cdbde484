/*
 * Drives the room editor's panel: it turns button presses into calls on the manager or on the
 * panel itself, tracks the selected card, and moves the enemy team between the board and a lineup
 * record in memory. Awake subscribes the buttons but leaves them shut until the manager calls
 * Init, which stores the manager, opens them and sets up the card lists. A selected card passes
 * its shape and picture to the manager, whose pointer work does the placing. The lineup buttons
 * find their record through LineupRecord, while BattleTest copies both teams to the game root and
 * loads the test scene.
 */
#include "run/editor/RoomEditorContrl.h"

#include <functional>
#include <memory>
#include <utility>

#include "battle/RoomConfigs.h"
#include "core/GameLog.h"
#include "core/GameRoot.h"
#include "core/SystemSL.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "run/editor/RoomEditorManager.h"

namespace {
// Depth first: a child's whole subtree is searched before its next sibling, so of several objects
// with one name the first in that order wins. `under` itself is not compared.
engine::Transform* FindUnder(engine::Transform* under, const std::string& name) {
  if (!under) return nullptr;
  for (engine::Transform* child : under->children()) {
    if (child->gameObject()->name() == name) return child;
    if (engine::Transform* deeper = FindUnder(child, name)) return deeper;
  }
  return nullptr;
}

// Negative indexes are refused before the cast, which would turn -1 into a huge size. The pointer
// leads into the vector's own storage and goes stale if the list reallocates.
template <class T>
T* Checked(std::vector<T>& list, int index) {
  return index >= 0 && static_cast<std::size_t>(index) < list.size() ? &list[static_cast<std::size_t>(index)] : nullptr;
}
}  // namespace

void RoomEditorContrl::Awake() { WireButtons(); }

void RoomEditorContrl::WireButtons() {
  // The manager is looked up at the press, not at the wiring: Awake runs before Init has set
  // m_Belonger.
  auto manager = [this](void (RoomEditorManager::*method)()) {
    return std::function<void()>([this, method] {
      if (RoomEditorManager* m = m_Belonger.get()) (m->*method)();
      else GameLog("编辑器面板没有管理器");
    });
  };
  auto own = [this](void (RoomEditorContrl::*method)()) { return std::function<void()>([this, method] { (this->*method)(); }); };
  const std::pair<const char*, std::function<void()>> buttons[] = {
      {"切换阵营", manager(&RoomEditorManager::ChangeTeam)},
      {"清空友方", manager(&RoomEditorManager::ClearFriend)},
      {"清空敌方", manager(&RoomEditorManager::ClearEnemy)},
      {"读取阵容", own(&RoomEditorContrl::LoadLineup)},
      {"保存阵容", own(&RoomEditorContrl::SaveLineup)},
      {"清空阵容", own(&RoomEditorContrl::ClearLineup)},
      {"新建阵容", own(&RoomEditorContrl::SaveNewLineup)},
      {"测试战斗", own(&RoomEditorContrl::BattleTest)},
  };
  for (const auto& [name, action] : buttons) {
    engine::Transform* t = FindUnder(transform(), name);
    if (auto* button = t ? t->gameObject()->GetComponent<engine::Button>() : nullptr) {
      button->onClick.Subscribe(this, action);
      buttons_.push_back(button);
    }
  }
  // The palettes' tabs: "Tab0", "Tab1", ...
  for (int i = 0;; ++i) {
    // The first missing number ends the search: with Tab0, Tab1 and Tab3 in the scene, Tab3 stays
    // unwired. A tab without a Button does not end it, and later tabs keep their index into
    // UIList.
    engine::Transform* t = FindUnder(transform(), "Tab" + std::to_string(i));
    if (!t) break;
    if (auto* button = t->gameObject()->GetComponent<engine::Button>()) {
      button->onClick.Subscribe(this, [this, i] { ChangeUI(i); });
      buttons_.push_back(button);
    }
  }
  // Shut until Init: a press in the scene's first frame would find no manager yet.
  for (const auto& button : buttons_) button->interactable = false;
}

void RoomEditorContrl::Init(RoomEditorManager* manager) {
  m_Belonger = manager;
  for (const auto& button : buttons_)
    if (button) button->interactable = true;
  CurrentCard(nullptr);
  for (std::size_t i = 0; i < UIList.size(); ++i) {
    RoomEditNormalCardList* list = UIList[i].get();
    if (!list) continue;
    // Hidden lists get their Init too, so a tab change has only to switch objects on and off.
    list->Init(this);
    if (i > 0) list->gameObject()->SetActive(false);
  }
}

// Null clears the selection. The card is stored even when the scene has no highlight, because the
// manager's pointer work reads it.
void RoomEditorContrl::CurrentCard(RoomEditCard* card) {
  currentCard = card;
  engine::GameObject* back = SelectCardBack.get();
  if (!back) return;
  if (!card) {
    back->SetActive(false);
    return;
  }
  back->SetActive(true);
  // The new parent comes before the position, so that changing parents cannot shift the highlight
  // afterwards.
  back->transform()->SetParent(card->transform()->parent(), false);
  back->transform()->SetPosition(card->transform()->position());
  back->transform()->SetAsFirstSibling();
}

// With a null card the manager keeps the last shape and ghost picture; just the selection goes.
void RoomEditorContrl::SelectCard(RoomEditCard* card) {
  CurrentCard(card);
  RoomEditorManager* manager = m_Belonger.get();
  if (!card || !manager) return;
  manager->BoxShape = card->FigureConfig.Shape;
  if (FigureMoveImage* ghost = manager->MoveImage.get())
    ghost->CreateSkeleton(manager->CurrentTeam, card->FigureConfig.skeletonDataAsset);
}

void RoomEditorContrl::ChangeUI(int index) {
  if (index < 0 || static_cast<std::size_t>(index) >= UIList.size()) {
    GameLog("编辑器没有第 " + std::to_string(index) + " 个卡牌列表");
    return;
  }
  // The selected card may sit in the list about to be hidden; dropping it keeps the pointer from
  // placing a unit out of a palette no longer on view.
  CurrentCard(nullptr);
  for (std::size_t i = 0; i < UIList.size(); ++i)
    if (RoomEditNormalCardList* list = UIList[i].get()) list->gameObject()->SetActive(static_cast<int>(i) == index);
}

SingleRoomLibConfig* RoomEditorContrl::LineupRecord() const {
  if (ownRecord_) return ownRecord_;
  const LineupConfigRef& at = CurrentLineupConfig;
  // An empty name is a normal state and returns without a log line; a name that leads nowhere is
  // logged below.
  if (at.RoomConfig.empty()) return nullptr;
  std::shared_ptr<RoomLibConfig> room = EditableRoomConfig(at.RoomConfig);
  // A failed step makes the following ones null as well. Layer 1 in a configuration with one layer
  // gives no layer, no room data and no record, and the log line ends in "1/0/0" when Room and
  // Candidate are 0.
  auto* layer = room ? Checked(room->LevelRoomData, at.Layer) : nullptr;
  auto* data = layer ? Checked(layer->RoomDataArray, at.Room) : nullptr;
  SingleRoomLibConfig* record = data ? Checked(data->RoomConfigList, at.Candidate) : nullptr;
  if (!record)
    GameLog("编辑器的阵容配置不存在: " + at.RoomConfig + " " + std::to_string(at.Layer) + "/" + std::to_string(at.Room) +
            "/" + std::to_string(at.Candidate));
  return record;
}

void RoomEditorContrl::ClearLineup() {
  if (RoomEditorManager* manager = m_Belonger.get()) manager->ClearEnemy();
}

void RoomEditorContrl::LoadLineup() {
  SingleRoomLibConfig* record = LineupRecord();
  RoomEditorManager* manager = m_Belonger.get();
  // Checked before the board is cleared, so a missing record leaves the placed enemies alone.
  if (!record || !manager) return;
  manager->ClearEnemy();
  // Entries that no longer fit are skipped: five stored units with one unknown id put at most four
  // on the board, and saving afterwards drops the fifth from the record.
  for (const auto& [position, id] : record->dic) manager->CreateChecked(TEAM::ENEMY, position, id, "阵容");
  GameLog("读取阵容: 敌方 " + std::to_string(manager->EnemyList.size()));
}

void RoomEditorContrl::SaveLineup() {
  SingleRoomLibConfig* record = LineupRecord();
  RoomEditorManager* manager = m_Belonger.get();
  if (!record || !manager) return;
  // The record is rewritten whole, so units deleted on the board disappear from it too.
  record->dic.clear();
  for (const auto& ref : manager->EnemyList)
    if (RoomEditFigure* f = ref.get()) record->dic.insert_or_assign(f->transform()->position(), f->FigureConfig.ID);
  GameLog("保存阵容: 敌方 " + std::to_string(record->dic.size()));
}

void RoomEditorContrl::BattleTest() {
  RoomEditorManager* manager = m_Belonger.get();
  GameRoot* root = GameRoot::Instance.get();
  if (!manager || !root) {
    GameLog("测试战斗: 没有管理器或 GameRoot");
    return;
  }
  // Positions and ids are plain values that outlast this scene's figures. The position is the key,
  // so two units on one spot would leave just the later one.
  auto team = [](const std::vector<engine::Ref<RoomEditFigure>>& list) {
    engine::OrderedMap<engine::Vector3, int> dic;
    for (const auto& ref : list)
      if (RoomEditFigure* f = ref.get()) dic.insert_or_assign(f->transform()->position(), f->FigureConfig.ID);
    return dic;
  };
  root->TestFriendTeam = team(manager->FriendList);
  root->TestEnemyTeam = team(manager->EnemyList);
  root->TestTeamsFromEditor = true;
  root->IsTestMode = true;
  // A test battle is no run: nothing of the player's saved run is read, written or deleted.
  if (SystemSL* save = root->SystemSl.get()) save->IsLoad = false;
  engine::LoadScene(RoomEditorManager::kTestScene);
}
