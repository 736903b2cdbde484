#pragma once
#include <vector>

#include "units/FigureBattle.h"

// Units reach the scene's battle manager through this link: the phase, the side lists and the
// battle-wide events are the manager's own. The manager's services that are still to come (bonus
// recomputation, gold, judgment, unit creation, effect pools, floating texts, the battle screen)
// do nothing here until it has them.
class BattleManagerLink : public FigureBattle {
 public:
  static BattleManagerLink& Shared();

  GAME_TYPE GameType() const override;
  std::vector<Figure*> TeamList(TEAM team) const override;
  void RemoveFromTeam(Figure& figure) override;
  engine::Event<IFigure*>& onfigureReleaseSpell() override;
  engine::Event<IFigure*>& onFigureDie() override;
  void friendlyReleaseSpell(Figure& figure) override;
  void figureDie(Figure& figure) override;
  void Judgment() override {}
  void StartUpdataFriendAddition() override {}
  void GetGold(int) override {}
  Figure* CreateFigure(const FigureConfig&, TEAM, engine::Vector3) override { return nullptr; }
  void PlaySound(const std::string&) override {}
  void CreateEffect(const std::string&, engine::Vector3) override {}
  IFlyStrings* FlyStringPool() override { return nullptr; }
  engine::GameObject* MoveImage() override { return nullptr; }
  engine::Transform* BossHpBarRoot() override { return nullptr; }
  void AddHeroSkillPlane(Figure&) override {}

 private:
  // Stand-ins while no manager exists; nothing raises them.
  engine::Event<IFigure*> noSpell_, noDeath_;
};
