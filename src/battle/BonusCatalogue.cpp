/*
 * Applies a side's area buffs to one unit: each DMG_ADD or MHP_P buff is added to the unit's added
 * values and followed by an attribute update, and other kinds are passed over.
 */
#include "battle/BonusCatalogue.h"

#include "battle/BattleManager.h"
#include "units/Figure.h"

// Area buffs; the relic, engraving, consumable and warcry rows live in their own files.

void BonusCatalogue::FigureAttributeChange(BattleManager&, Figure& figure, const std::vector<AttributeData>& buffs) {
  AttributeAddValue& add = figure.PlayerAttribute.attributeAddValue;
  for (const AttributeData& buff : buffs) {
    switch (buff.AttributeType) {
      case ATTRIBUTE::DMG_ADD:
        add.DMG_ADD += buff.Value;
        figure.AttributeUpdate(ATTRIBUTE::DMG_ADD);
        break;
      case ATTRIBUTE::MHP_P:
        add.MHP_P += buff.Value;
        figure.AttributeUpdate(ATTRIBUTE::MHP);
        // Comes after the MHP update, so the value passed on is read once the buff has been
        // counted.
        figure.CurrentHealth(figure.PlayerAttribute.attributeCurrent.MHP);
        break;
      default: break;
    }
  }
}
