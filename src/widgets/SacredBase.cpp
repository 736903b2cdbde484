/*
 * Builds relic widgets by looking up a template name for the rank, building it and filling it from
 * the config. A failed lookup gives an empty name, which ends as a null result, so callers must
 * check Create.
 */
#include "widgets/SacredBase.h"

#include <string>

#include "core/GameRoot.h"
#include "widgets/WidgetFactory.h"

SacredBase* SacredBase::Create(const SacredConfig& config, engine::Transform* parent, float scale) {
  GameRoot* root = GameRoot::Instance.get();
  const std::string name =
      widget_factory::RankTemplate(root ? &root->SacredRankSprite : nullptr, config.Rank, "SacredRankSprite");
  SacredBase* item = widget_factory::BuildAs<SacredBase>(name, "SacredBase", parent, scale);
  if (item) item->BaseSet(config);
  return item;
}

void SacredBase::BaseSet(const SacredConfig& config) { FillStack(config.Name, config.Icon, config.Introduction); }

// A count of 1 is stored and written as "x1" but stays hidden.
void SacredBase::ItemNum(int count) {
  WriteCount(count);
  ShowBadge(count > 1);
}
