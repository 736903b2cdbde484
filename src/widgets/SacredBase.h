#pragma once
#include "core/ItemConfigs.h"
#include "widgets/ItemInfoWidget.h"

namespace engine {
class Transform;
}

// A relic stack: name, icon, explanation and a count badge. Made from the game root's relic
// template for the relic's rank.
class SacredBase : public ItemStackWidget {
 public:
  // The relic template of the relic's rank under `parent`, filled by BaseSet, its scale multiplied
  // by `scale`. None (logged) without a template for the rank.
  static SacredBase* Create(const SacredConfig& config, engine::Transform* parent, float scale = 1.f);

  // Name, icon and introduction; the badge hidden.
  void BaseSet(const SacredConfig& config);
  using ItemStackWidget::ItemNum;
  // Writes "x" and the count; the badge shows for more than one.
  void ItemNum(int count);
};
