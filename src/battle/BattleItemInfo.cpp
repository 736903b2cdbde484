/*
 * Fills the item panel from a consumable, a relic or an engraving: three overloads pass the same
 * three fields to one shared fill step.
 */
#include "battle/BattleItemInfo.h"

#include "engine/data/TextEscape.h"
#include "widgets/WidgetParts.h"

void BattleItemInfo::Show(const ConsumablesConfig& config) { Fill(config.Icon, config.Name, config.Introduction); }

void BattleItemInfo::Show(const SacredConfig& config) { Fill(config.Icon, config.Name, config.Introduction); }

void BattleItemInfo::Show(const EngravingConfig& config) { Fill(config.Icon, config.Name, config.Introduction); }

void BattleItemInfo::Fill(const std::string& icon, const std::string& name, const std::string& introduction) {
  using namespace widget_parts;
  SetSprite(Image, icon, *this, "Image");
  SetText(Name, name, *this, "Name");
  // Only the description is unescaped; the name is passed on as it stands.
  SetText(Explain, engine::Unescape(introduction), *this, "Explain");
}
