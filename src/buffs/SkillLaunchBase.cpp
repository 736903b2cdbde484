/*
 * Holds the start, aim and removal that launched objects share. Init stores the owner and the
 * battle, and a subclass can call it first and then add its own steps. Contacts reach the object
 * through the trigger relay, which asks AreaTeam for the side and passes on units missing from
 * AttackObjList.
 */
#include "buffs/SkillLaunchBase.h"

#include <algorithm>

#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "units/Figure.h"

void SkillLaunchBase::Init(Figure& owner) {
  m_Belonger = engine::Ref<Figure>(&owner);
  Battle(owner.SharedBattle());
}

void SkillLaunchBase::Init(Figure& owner, const ::SkillData& data) {
  SkillLaunchBase::Init(owner);
  SkillData = data;
}

void SkillLaunchBase::AttackArea(Figure&) {}

void SkillLaunchBase::DestroySelf() { engine::Destroy(gameObject()); }

void SkillLaunchBase::SetTarget(Figure* target) {
  TargetFigure = target;
  // A null target clears the aim but leaves TargetTeam as it was.
  if (target) TargetTeam = target->m_Team;
}

TEAM SkillLaunchBase::AreaTeam() const { return TargetFigure ? TargetFigure->m_Team : TargetTeam; }

void SkillAttackArea::OnTriggerStay(engine::Collider* other) {
  SkillLaunchBase* skill = m_Belonger.get();
  if (!skill || !other) return;
  Figure* unit = other->gameObject()->GetComponent<Figure>();
  if (!unit || unit->m_Team != skill->AreaTeam()) return;
  // AttackArea has to add the unit to this list itself, or the next contact report strikes it
  // again.
  const auto& struck = skill->AttackObjList;
  if (std::any_of(struck.begin(), struck.end(), [unit](const engine::Ref<Figure>& f) { return f.get() == unit; }))
    return;
  skill->AttackArea(*unit);
}
