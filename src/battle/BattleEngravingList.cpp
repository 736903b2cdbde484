/*
 * Fills a tower bar with engraving icons and routes a tap on one back to the tower. Init stores
 * the tower and copies the library, then UpdateItem empties the bar and builds one prefab instance
 * per known id through CreateItem. A tap goes from the item to its bar and on to the tower, and
 * does nothing if either is gone.
 */
#include "battle/BattleEngravingList.h"

#include "core/GameLog.h"
#include "core/GameRoot.h"
#include "engine/core/World.h"
#include "engine/data/Template.h"
#include "engine/ui/Button.h"
#include "widgets/EmptyChildren.h"
#include "widgets/UiPop.h"
#include "widgets/WidgetParts.h"

void BattleEngravingListItem::init(BattleEngravingList& bar) {
  m_Belonger = &bar;
  if (auto* button = gameObject()->GetComponent<engine::Button>()) button->onClick.Subscribe(this, [this] { Select(); });
  widget_parts::SetSprite(Image, Config.Icon, *this, "Image");
}

void BattleEngravingListItem::Select() {
  BattleEngravingList* bar = m_Belonger.get();
  if (ITowerContrl* tower = bar ? bar->belonger.get() : nullptr) tower->ShowIteminfo(*this);
}

void BattleEngravingList::Init(ITowerContrl& tower, const std::vector<int>& ids) {
  belonger = &tower;
  const GameRoot* root = GameRoot::Instance.get();
  if (root) ConfigsList = root->EngravingLibConfig.dic;
  UpdateItem(ids);
}

void BattleEngravingList::UpdateItem(const std::vector<int>& ids) {
  engine::Transform* parent = ListRoot ? ListRoot.get() : transform();
  EmptyChildren(parent);
  ItemList.clear();
  for (int id : ids) CreateItem(id);
}

BattleEngravingListItem* BattleEngravingList::CreateItem(int id) {
  const auto found = ConfigsList.find(id);
  if (found == ConfigsList.end()) {
    GameLog("印刻栏: 印刻 " + std::to_string(id) + " 不在库中，跳过");
    return nullptr;
  }
  engine::GameObject* go = engine::Instantiate(ItemPrefab, ListRoot ? ListRoot.get() : transform());
  auto* item = go ? go->GetComponent<BattleEngravingListItem>() : nullptr;
  if (!item) {
    GameLog("印刻栏: 模板 " + ItemPrefab + " 没有印刻项");
    // An instance without the component is destroyed again, or it would stay on the bar with no
    // entry in ItemList.
    if (go) engine::Destroy(go);
    return nullptr;
  }
  // Config goes in before init, which reads the icon from it.
  item->Config = found->second;
  item->init(*this);
  ItemList.emplace_back(go);
  return item;
}

bool BattleEngravingList::PopItem(int id) {
  for (auto it = ItemList.rbegin(); it != ItemList.rend(); ++it) {
    engine::GameObject* go = it->get();
    // An icon already marked for destruction is passed over, so an older copy of the same id can
    // pop instead.
    const auto* engraving = go && !go->destroyRequested() ? go->GetComponent<BattleEngravingListItem>() : nullptr;
    if (!engraving || engraving->Config.SacredData.ID != id) continue;
    PopPunch(*go->transform());
    return true;
  }
  return false;
}
