#pragma once
#include <vector>

#include "core/Enums.h"
#include "core/SkillConfigs.h"
#include "core/ValueRecords.h"

class BattleManager;
class Figure;

// The effects the bonus passes apply, each a switch on an effect id. The passes only decide when
// and in which order they run; tests swap in a catalogue that records the calls.
class BonusCatalogue {
 public:
  virtual ~BonusCatalogue() = default;

  // Relic phases 1 and 2 of a side, over its relic phase lists.
  virtual void SacredReadyBattlePart_1Action(BattleManager& manager, TEAM team);
  virtual void SacredReadyBattlePart_2Action(BattleManager& manager, TEAM team);
  // The tower's engraving phases of a side, over its engraving phase lists.
  virtual void EngravingBattleReadyPart_2Action(BattleManager& manager, TEAM team);
  virtual void EngravingBattleStartAction(BattleManager& manager, TEAM team);
  // One consumable effect a unit carries, and one warcry a unit casts.
  virtual void ArticleActive(BattleManager& manager, Figure& figure, const SkillData& skill);
  virtual void WarcryActive(BattleManager& manager, Figure& figure, const SkillData& skill);
  // A side's area buffs on one unit.
  virtual void FigureAttributeChange(BattleManager& manager, Figure& figure, const std::vector<AttributeData>& buffs);
};
