/*
 * Shows a consumable, a relic or an engraving in one panel, with one Show overload per
 * configuration type and a shared private step that sets the three widgets.
 */
#pragma once
#include <string>

#include "core/ItemConfigs.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

// The battle screen's item info panel: an item's icon, name and description.
class BattleItemInfo : public engine::Component {
 public:
  engine::Ref<engine::Image> Image;
  engine::Ref<engine::Text> Name;
  engine::Ref<engine::Text> Explain;

  template <class V>
  void Visit(V& v) {
    v("Image", Image);
    v("Name", Name);
    v("Explain", Explain);
  }

  void Show(const ConsumablesConfig& config);
  void Show(const SacredConfig& config);
  void Show(const EngravingConfig& config);

 private:
  // Takes plain strings, so it does not depend on which configuration type they came from.
  void Fill(const std::string& icon, const std::string& name, const std::string& introduction);
};
