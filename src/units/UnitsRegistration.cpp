/*
 * Makes the unit and buff components available by name and declares which effects the combat slots
 * can give. The registry links a string to a C++ type, and the effect lists feed the content
 * check. Nothing is created here.
 */
#include "units/UnitsRegistration.h"

#include "core/EffectGivers.h"
#include "engine/data/Template.h"
#include "engine/physics/PhysicsRegistry.h"
#include "units/BuffBase.h"
#include "units/BuffManager.h"
#include "units/CombatSupport.h"
#include "units/Figure.h"
#include "units/FigureColorContrl.h"
#include "units/FigureSkillBar.h"
#include "units/FlyStringPool.h"
#include "units/Hpbar.h"
#include "units/HpbarSideMark.h"
#include "units/SustainSlots.h"
#include "units/UnitMoveContrl.h"

void RegisterUnits() {
  // The string is the name templates use, so renaming the class must leave it alone unless the
  // templates change too.
  engine::ComponentRegistry::Register<BattleFigure>("BattleFigure");
  engine::ComponentRegistry::Register<BuffManager>("BuffManager");
  engine::ComponentRegistry::Register<BuffBase>("BuffBase");
  engine::ComponentRegistry::Register<Hpbar>("Hpbar");
  engine::ComponentRegistry::Register<HpbarSideMark>("HpbarSideMark");
  engine::ComponentRegistry::Register<FigureSkillBar>("FigureSkillBar");
  engine::ComponentRegistry::Register<FigureColorContrl>("FigureColorContrl");
  engine::ComponentRegistry::Register<FlyStringBase>("FlyStringBase");
  engine::ComponentRegistry::Register<FlyStringPool>("FlyStringPool");
  // The unit template carries a trigger collider, so bullets meet it.
  engine::RegisterPhysicsComponents();
  engine::ComponentRegistry::Register<UnitMoveContrl>("UnitMoveContrl");
  // The effects the strike, damage and low-HP procs give, for the content check.
  EffectGivers::Always({combat::kHitMarkerEffect});
  // The number in a slot's name is not the effect's id: OnHit33 gives 32, while LowHpEffect50 does
  // give 50. When a proc gives another effect, its list here has to change with it.
  EffectGivers::Slot(Slot::OnHit33, {32});
  EffectGivers::Slot(Slot::OnHit37, {19});
  EffectGivers::Slot(Slot::ChanceBonusEffect32, {32});
  EffectGivers::Slot(Slot::LowHpEffect50, {50});
  EffectGivers::Slot(Slot::OnHit57, {combat::kStunEffect});
  EffectGivers::Slot(Slot::StunAttacker, {combat::kStunEffect});
  EffectGivers::Slot(Slot::OnHit86, {88});
  EffectGivers::Slot(Slot::OnHit108, {114});
  EffectGivers::Slot(Slot::ChanceBonusOnHit57, {combat::kStunEffect});
  // A slot may list several effects, and an effect may appear under several slots: 174 is also
  // given by SummonOnEnemyDeath below.
  EffectGivers::Slot(Slot::LowHpRecharge, {102, 174});
  EffectGivers::Slot(Slot::SummonOnEnemyDeath, {174});
  EffectGivers::Slot(Slot::StunAdjacent, {combat::kStunEffect});
  EffectGivers::Slot(Slot::OnHit152, {137});
  EffectGivers::Slot(Slot::OnHit165, {138});
  EffectGivers::Slot(Slot::OnHit175, {176});
}
