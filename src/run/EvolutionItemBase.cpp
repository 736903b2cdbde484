/*
 * Builds a consumable's widget from its rank's template, fills it and tracks the stack's count.
 * Create runs BaseSet, which leaves the badge hidden, and a later ItemNum(count) decides whether
 * the badge shows or the stack is finished.
 */
#include "run/EvolutionItemBase.h"

#include <string>

#include "core/GameRoot.h"
#include "engine/core/World.h"
#include "run/WidgetFactory.h"
#include "run/WidgetParts.h"

EvolutionItemBase* EvolutionItemBase::Create(const ConsumablesConfig& config, engine::Transform* parent,
                                             float scale) {
  GameRoot* root = GameRoot::Instance.get();
  const std::string name = widget_factory::RankTemplate(root ? &root->EvolutionItemRankSprite : nullptr,
                                                        config.Rank, "EvolutionItemRankSprite");
  EvolutionItemBase* item = widget_factory::BuildAs<EvolutionItemBase>(name, "EvolutionItemBase", parent, scale);
  if (item) item->BaseSet(config);
  return item;
}

void EvolutionItemBase::BaseSet(const ConsumablesConfig& config) {
  using namespace widget_parts;
  SetText(NameText, config.Name, *this, "NameText");
  SetSprite(Image, config.Icon, *this, "Image");
  SetText(explainText, config.Introduction, *this, "explainText");
  SetShown(itemNumRoot, false, *this, "itemNumRoot");
}

void EvolutionItemBase::ItemNum(int count) {
  itemNum = count;
  widget_parts::SetText(itemNumText, "x" + std::to_string(count), *this, "itemNumText");
  if (count > 0) {
    // A count of 3 shows x3; a count of 1 still writes x1 but hides the badge.
    widget_parts::SetShown(itemNumRoot, count != 1, *this, "itemNumRoot");
    return;
  }
  // Without this check, a second call with 0 on an object already due for destruction would raise
  // UsedUp again.
  if (gameObject()->destroyRequested()) return;  // already used up
  UsedUp(this);
  engine::Destroy(gameObject());
}

void EvolutionItemBase::ShowExplain() { widget_parts::SetShown(explain, true, *this, "explain"); }
