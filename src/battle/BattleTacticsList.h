#pragma once
#include <string>
#include <vector>

#include "battle/BattleScreenParts.h"
#include "core/ItemConfigs.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "widgets/ItemInfoWidget.h"

class BattleTacticsList;

// One relic of a relic bar: its icon and, above one copy, a count badge; a tap shows its text.
class BattleTacticListItem : public ItemStackWidget {
 public:
  engine::Ref<BattleTacticsList> m_Belonger;
  SacredConfig Config;

  template <class V>
  void Visit(V& v) {
    ItemStackWidget::Visit(v);
  }

  // Stores the count, writes "x" and it into the badge, and shows the badge above one.
  void ItemNum(int count);
  using ItemStackWidget::ItemNum;
  // Joins the bar: the tap selects, the icon is the relic's.
  void init(BattleTacticsList& bar);
  void Select();
};

// A relic bar of the battle screen, the player's or the enemy's, rebuilt whenever that side's
// relics change.
class BattleTacticsList : public engine::Component, public IBattleTacticsList {
 public:
  engine::Ref<UIBattle> belonger;
  engine::Ref<engine::Transform> ListRoot;
  std::vector<engine::Ref<engine::GameObject>> ItemList;
  std::string ItemPrefab;

  template <class V>
  void Visit(V& v) {
    v("ListRoot", ListRoot);
    v("ItemPrefab", ItemPrefab);
  }

  void SetOwner(UIBattle& owner) override;
  void Init(UIBattle& owner, TEAM team);
  // FRIEND: the relic grid in order with its counts; any other side: the battle's enemy relics,
  // id and count by their whole parts. An id the library lacks is skipped with a line.
  void UpdateItem(TEAM team) override;
  int ItemCount() const override;
  bool PopItem(int id) override;
  BattleTacticListItem* CreateItem(const SacredConfig& config, int count);
  BattleTacticListItem* CreateEnemyItem(float id, float count);
};
