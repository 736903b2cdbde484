#pragma once
#include <vector>

#include "battle/RunScreens.h"
#include "core/FigureConfig.h"
#include "core/GlobalCard.h"
#include "core/ValueRecords.h"
#include "engine/core/Ref.h"
#include "engine/ui/Text.h"
#include "run/GlobalItemBase.h"

class LineupContrl;

// The run's unit cards: the live list the battle builds the player's units from and the run save
// is written from.
class GlobalCardList : public GlobalItemBase, public ILineupCards, public IGlobalCardHolder {
 public:
  // The cards of the run's card list: a continued run gets them back as they were, a new run
  // picks them up (with their pick-up effects).
  void Init(LineupContrl* belonger);
  // A card of the configuration in the slot, without pick-up effects.
  GlobalCard* CreateItem(const FigureConfig& config, engine::Transform* slot);
  GlobalCard* AddItem(const FigureConfig& config) override;
  std::vector<GlobalCard*> Cards() override;
  void Clear() override;
  // The pick-up effect of one passive skill.
  void GetActive(const SkillData& skill);
  void updateTitleText();
  // The small promotion frame on every card of which two or more could merge.
  void UpdateCardUpState();
  // Takes the card out of the grid and destroys it.
  void Remove(GlobalCard* card);
  // Puts `card` where `old` stood, in the list and on the grid.
  void Replace(GlobalCard* old, GlobalCard* card);
  int CountOf(int unitId);
  // A tapped card is shown on the lineup screen.
  void SelectCard(GlobalCard& card) override;
};
