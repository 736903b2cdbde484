/*
 * Builds an engraving widget from the single template the game root names and fills it from the
 * config. Create calls BaseSet, which passes name, icon and introduction to the shared FillInfo.
 */
#include "widgets/EngravingBase.h"

#include <string>

#include "core/GameRoot.h"
#include "engine/data/Log.h"
#include "widgets/WidgetFactory.h"

EngravingBase* EngravingBase::Create(const EngravingConfig& config, engine::Transform* parent, float scale) {
  GameRoot* root = GameRoot::Instance.get();
  // The two failures share one exit but log different messages.
  if (!root || root->EngravingBase.empty()) {
    engine::Log::Error(root ? "[widgets] the game root names no engraving template"
                            : "[widgets] no game root: cannot look up EngravingBase");
    return nullptr;
  }
  EngravingBase* item = widget_factory::BuildAs<EngravingBase>(root->EngravingBase, "EngravingBase", parent, scale);
  // BuildAs may return null, which is passed on to the caller.
  if (item) item->BaseSet(config);
  return item;
}

void EngravingBase::BaseSet(const EngravingConfig& config) { FillInfo(config.Name, config.Icon, config.Introduction); }
