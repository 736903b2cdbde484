#pragma once
#include "core/ItemConfigs.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace engine {
class Transform;
}

// A relic stack: name, icon, explanation and a count badge. Made from the game root's relic
// template for the relic's rank.
class SacredBase : public engine::Component {
 public:
  engine::Ref<engine::Text> NameText;
  engine::Ref<engine::Image> Image;
  engine::Ref<engine::GameObject> explain;
  engine::Ref<engine::Text> explainText;
  engine::Ref<engine::GameObject> itemNumRoot;  // the count badge
  engine::Ref<engine::Text> itemNumText;
  int itemNum = 1;

  template <class V>
  void Visit(V& v) {
    v("NameText", NameText);
    v("Image", Image);
    v("explain", explain);
    v("explainText", explainText);
    v("itemNumRoot", itemNumRoot);
    v("itemNumText", itemNumText);
    v("itemNum", itemNum);
  }

  // The relic template of the relic's rank under `parent`, filled by BaseSet, its scale multiplied
  // by `scale`. None (logged) without a template for the rank.
  static SacredBase* Create(const SacredConfig& config, engine::Transform* parent, float scale = 1.f);

  // Name, icon and introduction; the badge hidden.
  void BaseSet(const SacredConfig& config);
  int ItemNum() const { return itemNum; }
  // Writes "x" and the count; the badge shows for more than one.
  void ItemNum(int count);
  void ShowExplain();
};
