#include "units/UnitsRegistration.h"

#include "engine/data/Template.h"
#include "engine/physics/PhysicsRegistry.h"
#include "units/BattleManagerLink.h"
#include "units/BuffBase.h"
#include "units/BuffManager.h"
#include "units/Figure.h"
#include "units/FigureSkeleton.h"
#include "units/FigureStates.h"
#include "units/UnitMoveContrl.h"

void RegisterUnits() {
  // Units reach the scene's battle manager unless something else (a test) stands in for it.
  if (!FigureBattle::Instance) FigureBattle::Instance = &BattleManagerLink::Shared();
  // The unit template carries a trigger collider, so bullets meet it.
  engine::RegisterPhysicsComponents();
  engine::ComponentRegistry::Register<BattleFigure>("BattleFigure");
  engine::ComponentRegistry::Register<BuffManager>("BuffManager");
  engine::ComponentRegistry::Register<BuffBase>("BuffBase");
  engine::ComponentRegistry::Register<UnitMoveContrl>("UnitMoveContrl");
  FigureStates::Maker = MakeFigureStates;
  FigurePartMakers::Skeleton = FigureSkeleton::Make;
}
