/*
 * Offers up to two engravings from a pool filtered by tower level, then gives the picked one to
 * the player and the one left over to the enemy. Open rolls through RandomItem, which calls
 * BuildPool only when no pool exists yet or the level has left the current range. A confirmed pick
 * runs EnterSelect, GetItemEnd and Give in that order, and UICloseEvent ends the visit. The tower
 * controller holds both sides' lists: building the pool reads them, taking the offer extends them.
 * Init has to run before the first roll, because ids absent from ConfigsList are dropped from the
 * pool.
 */
#include "run/SelectRandomEngraving.h"

#include <algorithm>
#include <string>

#include "battle/BattleManager.h"
#include "core/GameLog.h"
#include "core/GameRoot.h"
#include "engine/input/Input.h"
#include "engine/math/Random.h"
#include "run/OfferSupport.h"
#include "widgets/EngravingBase.h"

namespace {

bool Holds(const std::vector<int>& list, int id) { return std::find(list.begin(), list.end(), id) != list.end(); }

}  // namespace

void SelectRandomEngraving::Update() {
  // Developer aid.
  if (engine::Input::GetKeyDown(engine::KeyCode::Space)) {
    GameLog("刷新");
    // A reroll spends up to two more ids, since the engravings it replaces do not go back into the
    // pool.
    RandomItem();
  }
}

void SelectRandomEngraving::Init() {
  ItemOffer::Init();
  const GameRoot* root = GameRoot::Instance.get();
  if (root) ConfigsList = root->EngravingLibConfig.dic;
  else GameLog("没有 GameRoot，印刻表为空");
}

void SelectRandomEngraving::Open(UI_CLOSE_EVENT closeEvent) {
  gameObject()->SetActive(true);
  RandomItem();
  offer_support::EnterSelectPhase();
  // The close data is set before the empty check, so the early UICloseEvent below already has this
  // visit's event.
  SetCloseData(closeEvent);
  if (!ItemList.empty()) return;
  // Nothing to offer and no skip: the bars as they stand, and on.
  GameLog("没有可选的印刻，关闭");
  if (ITowerContrl* tower = ITowerContrl::Instance.get()) tower->ShowEngravingBar();
  UICloseEvent();
}

void SelectRandomEngraving::BuildPool(float level, ITowerContrl& tower) {
  CurrentEngravingIdList.clear();
  for (const EngravingLevelEntry& entry : tower.GetEngravingLevelSetting()) {
    if (level < entry.key.x || level > entry.key.y) continue;
    CurrentEngravingRange = entry.key;
    for (int id : entry.value) {
      if (!ConfigsList.contains(id)) {
        GameLog("印刻 " + std::to_string(id) + " 不在印刻库中，已从奖池去掉");
        continue;
      }
      // Ranges that overlap would offer one engraving twice.
      if (Holds(CurrentEngravingIdList, id)) continue;
      // Held engravings are filtered only while building. Those given later by this offer need no
      // second check, because drawing them already erased them from the pool.
      if (Holds(tower.GetEngravingPlayerList(), id) || Holds(tower.GetEngravingEnemyList(), id)) continue;
      CurrentEngravingIdList.push_back(id);
    }
  }
  poolBuilt_ = true;
}

void SelectRandomEngraving::RandomItem() {
  ClearItems();
  Had.clear();
  ITowerContrl* tower = ITowerContrl::Instance.get();
  if (!tower) {
    GameLog("没有塔控制器，没有印刻可选");
    return;
  }
  const float level = static_cast<float>(tower->GetCurrentLevel());
  if (!poolBuilt_ || level < CurrentEngravingRange.x || level > CurrentEngravingRange.y) BuildPool(level, *tower);
  for (int i = 0; i < kShown; ++i) {
    if (CurrentEngravingIdList.empty()) {
      GameLog("已经没有印刻了");
      continue;
    }
    // The upper bound is exclusive: with 4 ids left, the index is 0..3.
    const int at = engine::Random::Range(0, static_cast<int>(CurrentEngravingIdList.size()));
    const int id = CurrentEngravingIdList[static_cast<std::size_t>(at)];
    // Erased before the widget is made, so the second draw cannot repeat the first. An id whose
    // widget has no template is spent as well.
    CurrentEngravingIdList.erase(CurrentEngravingIdList.begin() + at);
    if (const EngravingConfig* config = ConfigsList.Get(id)) CreateItem(*config);
  }
}

SelectEngraving* SelectRandomEngraving::CreateItem(const EngravingConfig& config) {
  EngravingBase* widget = EngravingBase::Create(config, Row());
  if (!widget) {
    GameLog("印刻 " + std::to_string(config.SacredData.ID) + " 没有模板，该格留空");
    return nullptr;
  }
  return AddItem<SelectEngraving>(*widget, config, kShown);
}

void SelectRandomEngraving::EnterSelect() {
  auto* chosen = dynamic_cast<SelectEngraving*>(currentSelectItem.get());
  if (!chosen) {
    GameLog("印刻: 没有选中的印刻");
    return;
  }
  // No got-item animation yet: its reveal is a line, and its end comes at once.
  GameLog("获得物品展示: 印刻 " + chosen->Config.Name);
  GetItemEnd();
}

// Splits the offer between the sides. With 12 and 30 shown and 30 picked, the player gets 30 and
// the enemy 12; if only one engraving was shown, the enemy gets nothing.
void SelectRandomEngraving::GetItemEnd() {
  auto* chosen = dynamic_cast<SelectEngraving*>(currentSelectItem.get());
  if (!chosen) {
    GameLog("印刻: 没有选中的印刻，无法获得");
    return;
  }
  std::vector<std::pair<TEAM, EngravingConfig>> given = {{TEAM::FRIEND, chosen->Config}};
  // The config was copied into the list above, and the pick must leave ItemList before Offered()
  // is read, or the enemy could be handed the player's engraving.
  std::erase_if(ItemList, [chosen](const engine::Ref<engine::Transform>& t) { return t.get() == chosen->transform(); });
  SetCurrentItem(nullptr);
  const std::vector<SelectEngraving*> rest = Offered();
  if (!rest.empty()) given.emplace_back(TEAM::ENEMY, rest.front()->Config);
  Give(given);
  if (BattleManager* manager = BattleManager::Instance.get()) {
    manager->EngravingListUpdata(TEAM::FRIEND);
    manager->EngravingListUpdata(TEAM::ENEMY);
  }
  UICloseEvent();
}

// Works in passes: all ids join their lists, the bar is rebuilt once, then each new item is
// popped. Without a tower nothing is given and only the log tells, while GetItemEnd still closes
// the offer.
void SelectRandomEngraving::Give(const std::vector<std::pair<TEAM, EngravingConfig>>& given) {
  ITowerContrl* tower = ITowerContrl::Instance.get();
  if (!tower) {
    for (const auto& [team, config] : given) GameLog("没有塔控制器，印刻 " + std::to_string(config.SacredData.ID) + " 未给出");
    return;
  }
  for (const auto& [team, config] : given)
    (team == TEAM::FRIEND ? tower->GetEngravingPlayerList() : tower->GetEngravingEnemyList()).push_back(config.SacredData.ID);
  // One rebuild for both sides: a rebuild after a pop would destroy the item mid-pop.
  tower->ShowEngravingBar();
  for (const auto& [team, config] : given) {
    const int id = config.SacredData.ID;
    // A failed pop is only logged; the acquisition effect still runs, as the id is already in the
    // list.
    if (!tower->PopEngraving(team, id)) GameLog("印刻栏没有 " + std::to_string(id) + " 可弹出");
    GetActive(team, config);
    GameLog((team == TEAM::FRIEND ? "获得印刻 " : "敌人获得印刻 ") + std::to_string(id));
  }
}

void SelectRandomEngraving::GetActive(TEAM team, const EngravingConfig& config) {
  if (config.ExecuteType != SACRED_EXECUTE_TYPE::GET || team != TEAM::FRIEND) return;
  if (BattleManager* manager = BattleManager::Instance.get()) manager->EngravingGetActive(config.SacredData);
}
