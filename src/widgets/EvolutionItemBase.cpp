/*
 * Builds a consumable stack from the template for its rank and keeps its count. Create fills the
 * widget through BaseSet; ItemNum then updates the badge or, at 0 or below, ends the widget.
 */
#include "widgets/EvolutionItemBase.h"

#include <string>

#include "core/GameRoot.h"
#include "engine/core/World.h"
#include "widgets/WidgetFactory.h"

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
  FillStack(config.Name, config.Icon, config.Introduction);
}

void EvolutionItemBase::ItemNum(int count) {
  WriteCount(count);
  if (count > 0) {
    ShowBadge(count != 1);
    return;
  }
  if (gameObject()->destroyRequested()) return;  // already used up
  // Raised while the widget is still alive, so listeners can use the pointer. The check above
  // keeps a second call with 0 from raising it again.
  UsedUp(this);
  engine::Destroy(gameObject());
}
