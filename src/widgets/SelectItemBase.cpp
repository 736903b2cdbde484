/*
 * Makes offer items from consumables and relics alike: both public Create overloads pass the
 * fields they share to the private one, which picks the template by rank, builds it and fills it.
 */
#include "widgets/SelectItemBase.h"

#include "core/GameRoot.h"
#include "widgets/WidgetFactory.h"

SelectItemBase* SelectItemBase::Create(const ConsumablesConfig& config, engine::Transform* parent, float scale) {
  return Create(config.Rank, config.Name, config.Icon, config.Introduction, parent, scale);
}

SelectItemBase* SelectItemBase::Create(const SacredConfig& config, engine::Transform* parent, float scale) {
  return Create(config.Rank, config.Name, config.Icon, config.Introduction, parent, scale);
}

SelectItemBase* SelectItemBase::Create(RANK rank, const std::string& name, const std::string& icon,
                                       const std::string& introduction, engine::Transform* parent, float scale) {
  // A missing root becomes a null table below, so the lookup logs it and Create returns null.
  GameRoot* root = GameRoot::Instance.get();
  const std::string templateName =
      widget_factory::RankTemplate(root ? &root->SelectItemSpriteBase : nullptr, rank, "SelectItemSpriteBase");
  SelectItemBase* item = widget_factory::BuildAs<SelectItemBase>(templateName, "SelectItemBase", parent, scale);
  if (item) item->BaseSet(name, icon, introduction);
  return item;
}

// Leaves Tag untouched, so it can be written before or after this call.
void SelectItemBase::BaseSet(const std::string& name, const std::string& icon, const std::string& introduction) {
  FillInfo(name, icon, introduction);
}
