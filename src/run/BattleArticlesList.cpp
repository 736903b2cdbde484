/*
 * Fills the consumables bar from the run's inventory and serves its buttons with the shared drag
 * arrow. Init stores the battle screen and the item configurations, then calls UpdateItem, which
 * empties the bar and makes a new button for each usable entry. Every change of stock goes through
 * that full rebuild, so a button should not be expected to outlive an update.
 */
#include "run/BattleArticlesList.h"

#include "battle/BattleManager.h"
#include "battle/UIBattle.h"
#include "core/GameLog.h"
#include "core/GameRoot.h"
#include "engine/core/World.h"
#include "engine/data/Template.h"
#include "run/BattleArticlesListItem.h"
#include "run/GlobalSacredList.h"
#include "run/LineupContrl.h"
#include "widgets/EmptyChildren.h"
#include "widgets/UiPop.h"

::GlobalConsumablesList* BattleArticlesList::Inventory() {
  BattleManager* manager = BattleManager::Instance.get();
  // The cast yields null when the manager's lineup is of another class, so callers get null
  // instead of a wrong type.
  auto* lineup = manager ? dynamic_cast<LineupContrl*>(manager->LineupContrl.get()) : nullptr;
  return lineup ? lineup->GlobalConsumablesList.get() : nullptr;
}

void BattleArticlesList::Init(UIBattle& owner) {
  belonger = &owner;
  if (const GameRoot* root = GameRoot::Instance.get()) ItemConfigsList = root->ConsumablesLibConfig.dic;
  UpdateItem();
}

void BattleArticlesList::UpdateItem() {
  // Emptied before the inventory is looked up, so a scene without one shows an empty bar, not old
  // buttons.
  EmptyList(ItemList);
  ::GlobalConsumablesList* inventory = Inventory();
  if (!inventory) return;
  for (GlobalConsumables* entry : inventory->Entries())
    if (entry->Config.CanUse) CreateItem(*entry);
}

void BattleArticlesList::CreateItem(GlobalConsumables& item) {
  engine::Transform* parent = ListRoot ? ListRoot.get() : transform();
  auto* button = engine::InstantiateAs<BattleArticlesListItem>(ItemPrefab, parent);
  if (!button) {
    GameLog("消耗品栏: 按钮模板 " + ItemPrefab + " 缺失");
    return;
  }
  button->gameObject()->SetName("Article_" + std::to_string(item.Config.ID));
  button->Config = item.Config;
  // Config above is a copy, but this refers to the inventory's own entry, through which UseItem
  // spends.
  button->GlobalItem = &item;
  const auto* stack = item.GetComponent<EvolutionItemBase>();
  button->ItemNum(stack ? stack->ItemNum() : 1);
  // Needs Config filled in first, since init takes the icon from it.
  button->init(*this);
  ItemList.emplace_back(button->transform());
}

bool BattleArticlesList::PopItem(int id) {
  for (const engine::Ref<engine::Transform>& item : ItemList) {
    engine::Transform* t = item.get();
    auto* button = t ? t->gameObject()->GetComponent<BattleArticlesListItem>() : nullptr;
    // A button already marked for destruction may still be listed; punching it would show nothing
    // lasting. Only the first live match pops.
    if (!button || t->gameObject()->destroyRequested() || button->Config.ID != id) continue;
    PopPunch(*t);
    return true;
  }
  return false;
}

void BattleArticlesList::ShowArrow(engine::Transform& at) {
  if (BezierArrows* arrow = Arrow.get()) arrow->ShowAt(at);
  else GameLog("消耗品栏: 没有拖动箭头");
}

void BattleArticlesList::HideArrow() {
  if (BezierArrows* arrow = Arrow.get()) arrow->Hide();
}
