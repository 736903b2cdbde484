#pragma once
#include "core/ItemConfigs.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace engine {
class Transform;
}

// A consumable stack: name, icon, explanation and a count badge. Made from the game root's
// consumable template for the consumable's rank.
class EvolutionItemBase : public engine::Component {
 public:
  engine::Ref<engine::Text> NameText;
  engine::Ref<engine::Image> Image;
  engine::Ref<engine::GameObject> explain;
  engine::Ref<engine::Text> explainText;
  engine::Ref<engine::GameObject> itemNumRoot;  // the count badge
  engine::Ref<engine::Text> itemNumText;
  int itemNum = 1;

  // Raised when the count falls to 0 or below, before the widget destroys itself: the grid that
  // owns the stack takes it out of its list and lays the rest out again.
  engine::Event<EvolutionItemBase*> UsedUp;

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

  // The consumable template of the consumable's rank under `parent`, filled by BaseSet, its scale
  // multiplied by `scale`. None (logged) without a template for the rank.
  static EvolutionItemBase* Create(const ConsumablesConfig& config, engine::Transform* parent, float scale = 1.f);

  // Name, icon and introduction; the badge hidden.
  void BaseSet(const ConsumablesConfig& config);
  int ItemNum() const { return itemNum; }
  // Writes "x" and the count. A positive count shows the badge unless it is 1; a count of 0 or
  // below raises UsedUp and destroys the widget.
  void ItemNum(int count);
  void ShowExplain();
};
