/*
 * Hands out items from a fixed list, one per opening, in place of a choice by the player. Open
 * takes the next id, Give finds out which of the battle manager's three selection slots holds this
 * screen, and the item goes to the matching lineup grid or to the tower's engraving list. A
 * delayed routine then closes the screen, and closing by hand first cancels that routine.
 */
#include "run/StandInItemOffer.h"

#include <algorithm>
#include <string>
#include <vector>

#include "battle/BattleManager.h"
#include "core/GameLog.h"
#include "core/GameRoot.h"
#include "run/GlobalSacredList.h"
#include "run/LineupContrl.h"

namespace {

// How long the gain text stands before the stand-in closes.
constexpr float kGainSeconds = 1.2f;

// Null when the manager's slot is empty or holds a component of another class; Give then passes a
// null grid on, and GiveToGrid logs it.
LineupContrl* Lineup(BattleManager& manager) { return dynamic_cast<LineupContrl*>(manager.LineupContrl.component()); }

// One more of the item in its lineup grid, which runs a relic's acquisition and rebuilds the
// phase lists, or refreshes the consumables bar; then the gain on screen.
template <class Grid, class Library>
bool GiveToGrid(BattleManager& manager, Grid* grid, const Library& library, int id, const std::string& kind) {
  if (!grid) {
    GameLog("场景没有" + kind + "栏，" + kind + " " + std::to_string(id) + " 未给出");
    return false;
  }
  // The pair is id and count, here one piece. When the grid refuses, no gain is announced.
  if (!grid->AddItem({static_cast<float>(id), 1.f})) return false;
  const auto* config = library.Get(id);
  manager.TipTextSet("获得" + kind + "：" + (config ? config->Name : std::to_string(id)));
  GameLog("获得" + kind + " " + std::to_string(id));
  return true;
}

}  // namespace

void StandInItemOffer::Open(UI_CLOSE_EVENT closeEvent) {
  if (Given >= Gives.size()) {
    StandInScreen::Open(closeEvent);
    return;
  }
  Opens.push_back(closeEvent);
  Calls.push_back(Name);
  SetCloseData(closeEvent);
  GameLog("打开 " + Name);
  gameObject()->SetActive(true);
  Give(Gives[Given++]);
  closing_ = Invoke(kGainSeconds, [this] {
    // Cleared first because the routine is already running and must not be stopped by a later
    // close; the base close is called directly for the same reason.
    closing_ = {};
    StandInScreen::UICloseEvent();
  });
}

void StandInItemOffer::UICloseEvent() {
  if (closing_) {
    StopRoutine(closing_);
    closing_ = {};
  }
  StandInScreen::UICloseEvent();
}

bool StandInItemOffer::Give(int id) {
  BattleManager* manager = BattleManager::Instance.get();
  if (!manager) {
    GameLog(Name + ": 没有战斗管理器，" + std::to_string(id) + " 未给出");
    return false;
  }
  GameRoot* root = GameRoot::Instance.get();
  LineupContrl* lineup = Lineup(*manager);
  // Relics and consumables need the root for their library; without it the call falls through to
  // the final log line. Engravings make that check themselves.
  if (root && manager->SelectSacredUI.component() == this)
    return GiveToGrid(*manager, lineup ? lineup->GlobalSacredList.get() : nullptr, root->SacredLibConfig, id, "圣物");
  if (root && manager->SelectConsumablesUI.component() == this)
    return GiveToGrid(*manager, lineup ? lineup->GlobalConsumablesList.get() : nullptr, root->ConsumablesLibConfig, id,
                      "消耗品");
  if (manager->SelectEngravingUI.component() == this) return GiveEngraving(id);
  GameLog(Name + " 不是物品选择界面，" + std::to_string(id) + " 未给出");
  return false;
}

bool StandInItemOffer::GiveEngraving(int id) {
  // Dereferenced unchecked: Give, which calls this, has already returned if there is no manager.
  BattleManager& manager = *BattleManager::Instance;
  const EngravingConfig* config = GameRoot::Instance ? GameRoot::Instance->EngravingLibConfig.Get(id) : nullptr;
  ITowerContrl* tower = ITowerContrl::Instance.get();
  if (!config || !tower) {
    GameLog(std::string(config ? "没有塔控制器" : "印刻库没有该印刻") + "，印刻 " + std::to_string(id) + " 未给出");
    return false;
  }
  // As the offer's pool, never one either side holds (a continued run starts the list again).
  const auto held = [id](const std::vector<int>& list) { return std::find(list.begin(), list.end(), id) != list.end(); };
  if (held(tower->EngravingPlayerList()) || held(tower->EngravingEnemyList())) {
    GameLog("印刻 " + std::to_string(id) + " 已有，未给出");
    return false;
  }
  // The id joins the list before the bar is shown, so that the bar is filled with it included.
  tower->EngravingPlayerList().push_back(id);
  tower->ShowEngravingBar();
  // Only an engraving of type GET acts at the moment it is gained; the list updates after it run
  // for both teams whatever the type.
  if (config->ExecuteType == SACRED_EXECUTE_TYPE::GET) manager.EngravingGetActive(config->SacredData);
  manager.EngravingListUpdata(TEAM::FRIEND);
  manager.EngravingListUpdata(TEAM::ENEMY);
  manager.TipTextSet("获得印刻：" + config->Name);
  GameLog("获得印刻 " + std::to_string(id));
  return true;
}
