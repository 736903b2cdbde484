#pragma once
#include <vector>

#include "core/Enums.h"
#include "core/ValueRecords.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "units/BattleContext.h"

class Figure;
namespace tilemap {
class TileEntity;
}

// Base of every object a behaviour launches and lets act on its own. Subclasses override one of
// the two Init forms and, for area objects, AttackArea; they act only while the game runs unpaused
// and after their Init. Init takes the owner's battle, which outlives the owner.
class SkillLaunchBase : public engine::Component, public BattlePart {
 public:
  ::SkillData SkillData;
  engine::Ref<Figure> m_Belonger;
  engine::Ref<Figure> TargetFigure;
  tilemap::TileEntity* TargetTile = nullptr;  // owned by the battlefield for the whole scene
  TEAM TargetTeam = TEAM::FRIEND;
  float SkillPower = 1.f;
  std::vector<engine::Ref<Figure>> AttackObjList;

  virtual void Init(Figure& owner);
  virtual void Init(Figure& owner, const ::SkillData& data);
  virtual void AttackArea(Figure& unit);
  void DestroySelf();

  // The side a relay reports: the aimed unit's while it lives, else TargetTeam, so that a
  // tile-aimed object or one whose target is gone still has a side.
  TEAM AreaTeam() const;
  // Aims at the unit and takes its side as TargetTeam.
  void SetTarget(Figure* target);
};

// A trigger volume inside a skill object: reports every unit of the aimed side that stays in it
// and that the object has not yet struck.
class SkillAttackArea : public engine::Component {
 public:
  engine::Ref<SkillLaunchBase> m_Belonger;

  template <class V>
  void Visit(V& v) {
    v("m_Belonger", m_Belonger);
  }

  void OnTriggerStay(engine::Collider* other) override;
};

// Marks the battle scene's parent of every skill object, pool and trap.
class AttackEffectRoot : public engine::Component {};
