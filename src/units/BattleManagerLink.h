#pragma once
#include <vector>

#include "units/FigureBattle.h"

// Units reach the scene's battle manager through this link: the phase, the side lists and the
// battle-wide events are the manager's own, and so are its services; with no manager in the scene
// the services do nothing.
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
  void Judgment() override;
  void StartUpdataFriendAddition() override;
  void GetGold(int amount) override;
  Figure* CreateFigure(const FigureConfig& config, TEAM team, engine::Vector3 position) override;
  void PlaySound(const std::string&) override {}
  PSEffectBase* CreateEffect(const std::string& templ, engine::Vector3 position) override;
  BulletBase* CreateBullet(const std::string& templ) override;
  float TeamSlot(TEAM team, int slot) const override;
  engine::Vector3 BulletOffset() const override;
  IFlyStrings* FlyStringPool() override;
  engine::GameObject* MoveImage() override;
  engine::Transform* BossHpBarRoot() override;
  void AddHeroSkillPlane(Figure&) override {}

 private:
  // Stand-ins while no manager exists; nothing raises them.
  engine::Event<IFigure*> noSpell_, noDeath_;
};
