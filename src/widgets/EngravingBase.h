#pragma once
#include "core/ItemConfigs.h"
#include "widgets/ItemInfoWidget.h"

namespace engine {
class Transform;
}

// An engraving: name, icon and explanation. Engravings have no rank: one template, the game
// root's EngravingBase, serves them all.
class EngravingBase : public ItemInfoWidget {
 public:
  // The engraving template under `parent`, filled by BaseSet, its scale multiplied by `scale`.
  // None (logged) when the root names no template or it does not exist.
  static EngravingBase* Create(const EngravingConfig& config, engine::Transform* parent, float scale = 1.f);

  void BaseSet(const EngravingConfig& config);
};
