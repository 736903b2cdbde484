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

// An engraving: name, icon and explanation. Engravings have no rank: one template, the game
// root's EngravingBase, serves them all.
class EngravingBase : public engine::Component {
 public:
  engine::Ref<engine::Text> NameText;
  engine::Ref<engine::Image> Image;
  engine::Ref<engine::GameObject> explain;
  engine::Ref<engine::Text> explainText;

  template <class V>
  void Visit(V& v) {
    v("NameText", NameText);
    v("Image", Image);
    v("explain", explain);
    v("explainText", explainText);
  }

  // The engraving template under `parent`, filled by BaseSet, its scale multiplied by `scale`.
  // None (logged) when the root names no template or it does not exist.
  static EngravingBase* Create(const EngravingConfig& config, engine::Transform* parent, float scale = 1.f);

  void BaseSet(const EngravingConfig& config);
  void ShowExplain();
};
