#include "battle/BonusCatalogue.h"

#include <string>

#include "battle/BattleManager.h"
#include "core/GameLog.h"
#include "units/Figure.h"

// Consumable and warcry ids without an effect reach the default branch, which says so.

namespace {

void Unhandled(const char* what, int id) { GameLog(std::string(what) + " " + std::to_string(id) + " 尚无效果"); }

}  // namespace

void BonusCatalogue::ArticleActive(BattleManager&, Figure&, const SkillData& skill) {
  switch (skill.ID) {
    default: Unhandled("消耗品", skill.ID); break;
  }
}

void BonusCatalogue::WarcryActive(BattleManager&, Figure&, const SkillData& skill) {
  switch (skill.ID) {
    default: Unhandled("战吼", skill.ID); break;
  }
}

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
        figure.CurrentHealth(figure.PlayerAttribute.attributeCurrent.MHP);
        break;
      default: break;
    }
  }
}
