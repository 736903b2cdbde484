#pragma once
#include <string>
#include <vector>

#include "battle/IFigure.h"
#include "core/Enums.h"
#include "core/FigureConfig.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/math/Vector3.h"

class Figure;
class IFlyStrings;
class BulletBase;
class PSEffectBase;

// What units and buffs need of the battle manager: the phase, the side lists, the battle-wide
// spell and death events and the manager's services. The battle manager provides it through
// Instance; with none set a unit is outside any battle (phase WAIT_START, empty sides) and the
// service calls do nothing. RegisterUnits sets the link to the scene's battle manager.
class FigureBattle {
 public:
  virtual ~FigureBattle() = default;

  static inline FigureBattle* Instance = nullptr;

  virtual GAME_TYPE GameType() const = 0;
  // The units of a side's live list, in list order. A copy: callers may remove units meanwhile.
  virtual std::vector<Figure*> TeamList(TEAM team) const = 0;
  virtual void RemoveFromTeam(Figure& figure) = 0;

  virtual engine::Event<IFigure*>& onfigureReleaseSpell() = 0;
  virtual engine::Event<IFigure*>& onFigureDie() = 0;
  // Raises onfigureReleaseSpell with the casting unit.
  virtual void friendlyReleaseSpell(Figure& figure) = 0;
  // Raises onFigureDie with the dead unit.
  virtual void figureDie(Figure& figure) = 0;
  // A win or loss is judged a moment later.
  virtual void Judgment() = 0;
  virtual void StartUpdataFriendAddition() = 0;
  virtual void GetGold(int amount) = 0;
  // Creates a unit of the configuration for the team at the position; null when it cannot.
  virtual Figure* CreateFigure(const FigureConfig& config, TEAM team, engine::Vector3 position) = 0;
  virtual void PlaySound(const std::string& key) = 0;
  // A pooled effect of the template at the position; null when there is none to make.
  virtual PSEffectBase* CreateEffect(const std::string& templ, engine::Vector3 position) = 0;
  // A pooled bullet of the template, not yet placed or armed; null when there is none to make.
  virtual BulletBase* CreateBullet(const std::string& templ) { (void)templ; return nullptr; }
  // arg1 of a slot of the side's team effect table; 0 outside a battle or out of range.
  virtual float TeamSlot(TEAM team, int slot) const { (void)team, (void)slot; return 0.f; }
  // Where bullets leave and aim, above a unit's feet.
  virtual engine::Vector3 BulletOffset() const { return {0.f, 0.5f, 0.f}; }

  virtual IFlyStrings* FlyStringPool() = 0;
  virtual engine::GameObject* MoveImage() = 0;
  // The battle screen's root of the boss HP bar.
  virtual engine::Transform* BossHpBarRoot() = 0;
  // The battle screen's hero skill bar takes the hero's skill plane.
  virtual void AddHeroSkillPlane(Figure& hero) = 0;
};
