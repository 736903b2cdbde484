#pragma once
#include <vector>

#include "battle/BattleScreenParts.h"
#include "core/ItemConfigs.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"

class Figure;
class GlobalConsumablesList;

// Stands in for the consumables bar until its drag and drop exists: one button per usable
// consumable stack of the run, named "Article_" + id, showing the icon and the count. A press
// uses the consumable on the first friendly unit, as dropping it there would.
class StandInArticlesBar : public engine::Component, public IBattleArticlesList {
 public:
  engine::Ref<engine::Transform> ListRoot;  // the buttons' parent; the bar itself when unset
  engine::Ref<::GlobalConsumablesList> Inventory;  // the lineup's consumable grid
  std::vector<engine::Ref<engine::GameObject>> ItemList;

  template <class V>
  void Visit(V& v) {
    v("ListRoot", ListRoot);
    v("Inventory", Inventory);
  }

  void Init(UIBattle& owner) override;
  void UpdateItem() override;
  // The drop's steps on the target: once per kind and unit, the effects stored, one spent, the
  // side's bonus pass. False when nothing was used.
  bool Use(const ConsumablesConfig& config);

 private:
  void CreateItem(const ConsumablesConfig& config, int count);
  // Stores the effects on the unit and spends one of the stack.
  void UseItem(const ConsumablesConfig& config, Figure& target);
};
