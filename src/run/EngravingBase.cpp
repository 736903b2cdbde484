/*
 * Builds an engraving widget from the game root's template and fills in its name, icon and
 * introduction. Create returns null with a logged error when the root or its template is missing.
 */
#include "run/EngravingBase.h"

#include <string>

#include "core/GameRoot.h"
#include "engine/data/Log.h"
#include "run/WidgetFactory.h"
#include "run/WidgetParts.h"

EngravingBase* EngravingBase::Create(const EngravingConfig& config, engine::Transform* parent, float scale) {
  GameRoot* root = GameRoot::Instance.get();
  if (!root || root->EngravingBase.empty()) {
    engine::Log::Error(root ? "[widgets] the game root names no engraving template"
                            : "[widgets] no game root: cannot look up EngravingBase");
    return nullptr;
  }
  EngravingBase* item = widget_factory::BuildAs<EngravingBase>(root->EngravingBase, "EngravingBase", parent, scale);
  // A failed build is passed on as null, so callers must check the result.
  if (item) item->BaseSet(config);
  return item;
}

void EngravingBase::BaseSet(const EngravingConfig& config) {
  using namespace widget_parts;
  SetText(NameText, config.Name, *this, "NameText");
  SetSprite(Image, config.Icon, *this, "Image");
  SetText(explainText, config.Introduction, *this, "explainText");
}

// Only reveals the panel; its text was written earlier by BaseSet.
void EngravingBase::ShowExplain() { widget_parts::SetShown(explain, true, *this, "explain"); }
