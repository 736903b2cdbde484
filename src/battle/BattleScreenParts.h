#pragma once
#include "core/Enums.h"

class Figure;
class UIBattle;

// The bars and panels of the battle screen, each its own component. The screen holds them through
// these, optionally: a part the scene lacks is skipped.

// A relic bar (the player's or the enemy's).
class IBattleTacticsList {
 public:
  virtual ~IBattleTacticsList() = default;
  virtual void SetOwner(UIBattle& owner) = 0;
  // Shows the relics of the side.
  virtual void UpdateItem(TEAM team) = 0;
  virtual int ItemCount() const = 0;
  // The item of the relic plays its pop, as when one is gained; false without one.
  virtual bool PopItem(int id) = 0;
};

// The consumables bar.
class IBattleArticlesList {
 public:
  virtual ~IBattleArticlesList() = default;
  virtual void Init(UIBattle& owner) = 0;
  // Rebuilt from the run's consumables: at each battle preparation and whenever a stack changes.
  virtual void UpdateItem() = 0;
  // The button of the consumable plays its pop, as when one is gained; false without one.
  virtual bool PopItem(int id) = 0;
};

// The unit info panel.
class IBattleFigureInfo {
 public:
  virtual ~IBattleFigureInfo() = default;
  virtual void Show(Figure& figure) = 0;
  // The unit shown, held so that it reads as none once the unit is destroyed.
  virtual Figure* CurrentItem() const = 0;
};
