#pragma once
#include <string>

#include "core/Enums.h"
#include "core/ItemConfigs.h"
#include "widgets/ItemInfoWidget.h"

namespace engine {
class Transform;
}

// An item of the consumable and relic offers: name, icon, explanation and a short category tag
// that the offer writes. Made from the game root's offer-item template for the item's rank.
class SelectItemBase : public ItemInfoWidget {
 public:
  engine::Ref<engine::Text> Tag;

  template <class V>
  void Visit(V& v) {
    ItemInfoWidget::Visit(v);
    v("Tag", Tag);
  }

  // The offer-item template of the item's rank under `parent`, filled by BaseSet with the item's
  // name, icon and introduction, its scale multiplied by `scale`. None (logged) without a
  // template for the rank.
  static SelectItemBase* Create(const ConsumablesConfig& config, engine::Transform* parent, float scale = 1.f);
  static SelectItemBase* Create(const SacredConfig& config, engine::Transform* parent, float scale = 1.f);

  void BaseSet(const std::string& name, const std::string& icon, const std::string& introduction);

 private:
  static SelectItemBase* Create(RANK rank, const std::string& name, const std::string& icon,
                                const std::string& introduction, engine::Transform* parent, float scale);
};
