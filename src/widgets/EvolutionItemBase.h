#pragma once
#include "core/ItemConfigs.h"
#include "engine/core/Event.h"
#include "widgets/ItemInfoWidget.h"

namespace engine {
class Transform;
}

// A consumable stack: name, icon, explanation and a count badge. Made from the game root's
// consumable template for the consumable's rank.
class EvolutionItemBase : public ItemStackWidget {
 public:
  // Raised when the count falls to 0 or below, before the widget destroys itself: the grid that
  // owns the stack takes it out of its list and lays the rest out again.
  engine::Event<EvolutionItemBase*> UsedUp;

  // The consumable template of the consumable's rank under `parent`, filled by BaseSet, its scale
  // multiplied by `scale`. None (logged) without a template for the rank.
  static EvolutionItemBase* Create(const ConsumablesConfig& config, engine::Transform* parent, float scale = 1.f);

  // Name, icon and introduction; the badge hidden.
  void BaseSet(const ConsumablesConfig& config);
  using ItemStackWidget::ItemNum;
  // Writes "x" and the count. A positive count shows the badge unless it is 1; a count of 0 or
  // below raises UsedUp and destroys the widget.
  void ItemNum(int count);
};
