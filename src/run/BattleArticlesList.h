#pragma once
#include <string>
#include <vector>

#include "battle/BattleScreenParts.h"
#include "battle/BezierArrows.h"
#include "core/ItemConfigs.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/data/OrderedMap.h"

class GlobalConsumables;
class GlobalConsumablesList;
class UIBattle;

// The consumables bar of the battle preparation: one button per usable consumable of the run,
// with its count; a button is dragged onto a unit to use it there.
class BattleArticlesList : public engine::Component, public IBattleArticlesList {
 public:
  engine::Ref<UIBattle> belonger;
  engine::Ref<engine::Transform> ListRoot;
  std::vector<engine::Ref<engine::Transform>> ItemList;
  std::string ItemPrefab;  // the button template
  // The battle screen's one drag arrow, shared with the hero skill bar.
  engine::Ref<BezierArrows> Arrow;
  engine::OrderedMap<int, ConsumablesConfig> ItemConfigsList;

  template <class V>
  void Visit(V& v) {
    v("ListRoot", ListRoot);
    v("ItemPrefab", ItemPrefab);
    v("Arrow", Arrow);
  }

  void Init(UIBattle& owner) override;
  void UpdateItem() override;
  bool PopItem(int id) override;
  void CreateItem(GlobalConsumables& item);

  // The run's consumable grid (the lineup's); none in a scene without the lineup.
  static ::GlobalConsumablesList* Inventory();
  void ShowArrow(engine::Transform& at);
  void HideArrow();
};
