/*
 * Builds a relic widget from its config and keeps its texts and count badge. Create picks the
 * template by rank, builds it and fills it through BaseSet, which hides the badge. A count
 * therefore has to be set with ItemNum after BaseSet, or the badge stays hidden.
 */
#include "run/SacredBase.h"

#include <string>

#include "core/GameRoot.h"
#include "run/WidgetFactory.h"
#include "run/WidgetParts.h"

SacredBase* SacredBase::Create(const SacredConfig& config, engine::Transform* parent, float scale) {
  GameRoot* root = GameRoot::Instance.get();
  const std::string name =
      widget_factory::RankTemplate(root ? &root->SacredRankSprite : nullptr, config.Rank, "SacredRankSprite");
  SacredBase* item = widget_factory::BuildAs<SacredBase>(name, "SacredBase", parent, scale);
  // The build can yield null, which is passed on, so callers must test the result.
  if (item) item->BaseSet(config);
  return item;
}

void SacredBase::BaseSet(const SacredConfig& config) {
  using namespace widget_parts;
  SetText(NameText, config.Name, *this, "NameText");
  SetSprite(Image, config.Icon, *this, "Image");
  SetText(explainText, config.Introduction, *this, "explainText");
  // Just the badge is hidden; itemNum keeps its value.
  SetShown(itemNumRoot, false, *this, "itemNumRoot");
}

void SacredBase::ItemNum(int count) {
  itemNum = count;
  widget_parts::SetText(itemNumText, "x" + std::to_string(count), *this, "itemNumText");
  // A count of 3 shows "x3"; for 1 or less the text is written but the badge stays hidden.
  widget_parts::SetShown(itemNumRoot, count > 1, *this, "itemNumRoot");
}

void SacredBase::ShowExplain() { widget_parts::SetShown(explain, true, *this, "explain"); }
