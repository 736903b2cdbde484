/*
 * Ties the relic and consumable grids to the battle manager's lists. Init rebuilds a grid from the
 * manager's list; after that, a stack created, raised or spent runs CountChanged, which writes
 * Items() back to the manager and refreshes what depends on it. A bound widget carries its item's
 * config, and a tap on it goes from the item through its grid to the lineup screen, which shows
 * the detail panel.
 */
#include "run/GlobalSacredList.h"

#include <algorithm>

#include "battle/BattleManager.h"
#include "core/GameLog.h"
#include "core/GameRoot.h"
#include "run/LineupContrl.h"

namespace {

template <class List>
void Fill(List& grid, const std::vector<engine::Vector2>& items) {
  grid.UpdateItemBackGround(std::max(static_cast<int>(items.size()), grid.InitialSlots()));
  // The next free slot is the one at ItemList.size(). A pair whose id is already held only raises
  // that stack, so the size stays and the following pair takes the slot.
  for (const engine::Vector2& item : items) grid.CreateItem(item, grid.Slot(grid.ItemList.size()));
  grid.updateTitleText();
}

template <class Item, class Widget, class C>
void BindStack(GlobalItemBase& grid, Widget& widget, const C& config) {
  auto* item = widget.gameObject()->template AddComponent<Item>([&](Item& i) {
    i.m_Belonger = &grid;
    i.Config = config;
  });
  item->init();
}

LineupContrl* Lineup(const engine::Ref<GlobalItemBase>& grid) {
  // The grid stores its owner as a plain component, so a grid without a LineupContrl gives null
  // here and the tap does nothing.
  return grid ? dynamic_cast<LineupContrl*>(grid->m_Belonger.get()) : nullptr;
}

}  // namespace

template <>
void GlobalStackItem<SacredConfig>::Select() {
  if (LineupContrl* lineup = Lineup(m_Belonger)) lineup->ShowSacred(Config);
}

template <>
void GlobalStackItem<ConsumablesConfig>::Select() {
  if (LineupContrl* lineup = Lineup(m_Belonger)) lineup->ShowEvolution(Config);
}

void GlobalSacredList::Bind(SacredBase& widget, const SacredConfig& config) { BindStack<GlobalSacred>(*this, widget, config); }

void GlobalConsumablesList::Bind(EvolutionItemBase& widget, const ConsumablesConfig& config) {
  BindStack<GlobalConsumables>(*this, widget, config);
}

void GlobalSacredList::Init() {
  BattleManager* manager = BattleManager::Instance.get();
  // Fill must walk a copy: each CreateItem ends in CountChanged, which assigns PlayerSacredList
  // anew and would pull the list out from under the loop.
  if (manager) Fill(*this, std::vector<engine::Vector2>(manager->PlayerSacredList));
}

const SacredConfig* GlobalSacredList::Library(int id) const {
  const GameRoot* root = GameRoot::Instance.get();
  const SacredConfig* config = root ? root->SacredLibConfig.Get(id) : nullptr;
  if (!config) GameLog("遗物 " + std::to_string(id) + " 未知，跳过");
  return config;
}

void GlobalSacredList::CountChanged(bool) {
  // Every change, a new stack or a higher count, so an extra copy acts in the next pass.
  updateTitleText();
  if (BattleManager* manager = BattleManager::Instance.get()) {
    manager->PlayerSacredList = Items();
    manager->SacredListUpdata(TEAM::FRIEND);
  }
}

// AddItem calls this after CreateItem, so the manager's list already holds the item. Init goes
// through CreateItem alone, so rebuilt relics don't act as newly gained ones. item.y is the amount
// just gained, not the stack's total.
void GlobalSacredList::Acquired(engine::Vector2 item) {
  if (BattleManager* manager = BattleManager::Instance.get()) manager->SacredGetActive(TEAM::FRIEND, item.x, item.y);
}

void GlobalConsumablesList::Init() {
  BattleManager* manager = BattleManager::Instance.get();
  if (manager) Fill(*this, std::vector<engine::Vector2>(manager->PlayerConsumablesList));
}

const ConsumablesConfig* GlobalConsumablesList::Library(int id) const {
  const GameRoot* root = GameRoot::Instance.get();
  const ConsumablesConfig* config = root ? root->ConsumablesLibConfig.Get(id) : nullptr;
  if (!config) GameLog("消耗品 " + std::to_string(id) + " 未知，跳过");
  return config;
}

void GlobalConsumablesList::CountChanged(bool) {
  updateTitleText();
  if (BattleManager* manager = BattleManager::Instance.get()) {
    manager->PlayerConsumablesList = Items();
    if (IBattleScreen* screen = manager->BattleUI.get()) screen->UpdateArticles();
  }
}

bool GlobalConsumablesList::Spend(int id) {
  EvolutionItemBase* stack = Find(id);
  if (!stack) return false;
  stack->ItemNum(stack->ItemNum() - 1);
  // Drops the stack only if its widget is gone or marked for destruction by now; the remaining
  // stacks then move up.
  PruneStacks();
  CountChanged(false);
  return true;
}

std::vector<GlobalConsumables*> GlobalConsumablesList::Entries() {
  PruneStacks();
  std::vector<GlobalConsumables*> out;
  for (const Stack& s : stacks_)
    if (auto* entry = s.widget->gameObject()->GetComponent<GlobalConsumables>()) out.push_back(entry);
  return out;
}
