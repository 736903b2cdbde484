#pragma once
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "core/Enums.h"
#include "core/FigureConfig.h"
#include "core/SkillConfigs.h"
#include "core/ValueRecords.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/math/Vector3.h"
#include "units/FigureStateMachine.h"
#include "units/HurtData.h"
#include "units/IFigure.h"

namespace tilemap {
class MapEntity;
class TileEntity;
}
class Figure;
class GlobalCard;
class IFlyStrings;
class BulletBase;
class PSEffectBase;

// The battle a unit fights in, handed to the unit by whoever makes it, and passed on to its buffs
// and to the bullets and effects it takes from the battle's pools: the phase, the side lists, the
// battle-wide spell and death events, the tile map, the team effect tables, the pools, the floating
// texts and the sound. The battle manager implements it. Every call has a neutral answer, that of a
// battle with nobody in it (phase WAIT_START, empty sides, no services), so a test overrides only
// what it looks at. A unit without a context is outside any battle in the same way.
class BattleContext {
 public:
  virtual ~BattleContext() = default;

  virtual GAME_TYPE GameType() const { return GAME_TYPE::WAIT_START; }
  // The units of a side's live list, in list order. A copy: callers may remove units meanwhile.
  virtual std::vector<Figure*> TeamList(TEAM team) const {
    (void)team;
    return {};
  }
  // The same into a caller's list (cleared first), for callers that ask every frame.
  virtual void TeamList(TEAM team, std::vector<Figure*>& out) const { out = TeamList(team); }
  virtual void RemoveFromTeam(Figure& figure) { (void)figure; }
  // Moves a unit from the other side's list to the team's: appended only when that list lacks it,
  // so two controls never list a unit twice. A unit in neither list (dead or removed) stays out.
  virtual void MoveToTeam(Figure& figure, TEAM team) { (void)figure, (void)team; }
  // The battlefield; none outside a battle scene.
  virtual tilemap::MapEntity* Map() const { return nullptr; }
  // A side's team effect table (GlobalBuffSize slots); none when the battle keeps no tables.
  virtual std::vector<BuffData>* TeamEffects(TEAM team) {
    (void)team;
    return nullptr;
  }

  virtual engine::Event<IFigure*>& onfigureReleaseSpell() { return spell_; }
  virtual engine::Event<IFigure*>& onFigureDie() { return death_; }
  // Raises onfigureReleaseSpell with the casting unit.
  virtual void friendlyReleaseSpell(Figure& figure);
  // Raises onFigureDie with the dead unit.
  virtual void figureDie(Figure& figure);
  // A win or loss is judged a moment later.
  virtual void Judgment() {}
  virtual void StartUpdataFriendAddition() {}
  virtual void GetGold(int amount) { (void)amount; }
  // The player's gold now.
  virtual int Gold() const { return 0; }

  // Creates a unit of the configuration for the team at the position; null when it cannot.
  virtual Figure* CreateFigure(const FigureConfig& config, TEAM team, engine::Vector3 position) {
    (void)config, (void)team, (void)position;
    return nullptr;
  }
  // The side's area attribute buffs on a unit made during the fight, as the side's bonus pass gives them.
  virtual void AreaAttributeBuffs(Figure& figure) { (void)figure; }
  // The three behaviour states of a unit this battle makes: idle, chase and attack.
  virtual FigureStates MakeStates(Figure& figure, FigureStateMachine& machine);
  // A hit that a bullet carries, through the victim's damage pipeline.
  virtual void Hit(Figure& victim, HurtData hurt);

  // A one-shot sound by clip name.
  virtual void PlaySound(const std::string& clip) { (void)clip; }
  // A pooled effect of the template at the position; null when there is none to make.
  virtual PSEffectBase* CreateEffect(const std::string& templ, engine::Vector3 position) {
    (void)templ, (void)position;
    return nullptr;
  }
  // A pooled bullet of the template, not yet placed or armed; null when there is none to make.
  virtual BulletBase* CreateBullet(const std::string& templ) {
    (void)templ;
    return nullptr;
  }
  // arg1 of a slot of the side's team effect table; 0 outside a battle or out of range.
  virtual float TeamSlot(TEAM team, int slot) const {
    (void)team, (void)slot;
    return 0.f;
  }
  // Where bullets leave and aim, above a unit's feet.
  virtual engine::Vector3 BulletOffset() const { return {0.f, 0.5f, 0.f}; }
  // The parent of the skill objects and traps the buffs launch; none puts them at the top of the
  // scene.
  virtual engine::Transform* AttackEffectRoot() { return nullptr; }

  // The floating combat texts; none when the battle shows none.
  virtual IFlyStrings* FlyStringPool() { return nullptr; }
  // The shared drag image of card and unit drags.
  virtual engine::GameObject* MoveImage() { return nullptr; }

  // What a unit that the player presses and drags in preparation asks of its battle.
  // A dialogue on screen takes the presses.
  virtual bool DialogueShown() const { return false; }
  // The unit info panel, a moment later.
  virtual void ShowFigureInfo(Figure& figure) { (void)figure; }
  // The battlefield tile under the pointer, none off the field; the ground point under it.
  virtual tilemap::TileEntity* GetTileForMousePos() const { return nullptr; }
  virtual std::optional<engine::Vector3> GroundPosition() const { return std::nullopt; }
  // Where a unit of the shape stands for the tile under the pointer: a big unit on the corner of
  // the tile nearest to pos; pos itself off the field.
  virtual engine::Vector3 GetFigureSetPos(engine::Vector3 pos, SHAPE shape) const {
    (void)shape;
    return pos;
  }
  // The placement display and the shape of its indicator.
  virtual void AreaShowType(AREA_SHOW_TYPE type) { (void)type; }
  virtual void BoxShape(SHAPE shape) { (void)shape; }
  virtual void HideWarcryInfoObj() {}
  // The range display: a warcry's reach around the tile under a dragged unit, a hero skill's area
  // around the aimed tile; HideInfoObj clears both (markers and every unit's highlight).
  virtual void ShowWarcryRange(const tilemap::TileEntity& tile, const PassiveSkillConfig& warcry) {
    (void)tile, (void)warcry;
  }
  virtual void ShowSkillRange(const tilemap::TileEntity& tile, const ActiveSkillConfig& skill) {
    (void)tile, (void)skill;
  }
  virtual void HideInfoObj() {}
  // The units a warcry of the caster reaches.
  virtual std::vector<Figure*> GetWarcryActiveFigures(Figure& caster, const SkillData& skill) {
    (void)caster, (void)skill;
    return {};
  }
  // A card of the configuration for the lineup card joins the hand; false when there is no hand.
  virtual bool CreateCard(const FigureConfig& config, GlobalCard& card) {
    (void)config, (void)card;
    return false;
  }
  // The battle screen's root of the boss HP bar.
  virtual engine::Transform* BossHpBarRoot() { return nullptr; }
  // The battle screen's hero skill bar takes the hero's skill plane.
  virtual void AddHeroSkillPlane(Figure& hero) { (void)hero; }

 private:
  engine::Event<IFigure*> spell_, death_;
};

// What belongs to one battle (a unit, a bullet, an effect) holds it here. Shared, so that the
// battle's services stay safe to ask, and answer nothing, while a scene tears down in any order.
class BattlePart {
 public:
  BattleContext* Battle() const { return battle_.get(); }
  const std::shared_ptr<BattleContext>& SharedBattle() const { return battle_; }
  void Battle(std::shared_ptr<BattleContext> battle) { battle_ = std::move(battle); }

 private:
  std::shared_ptr<BattleContext> battle_;
};
