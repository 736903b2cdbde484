#include "units/UnitsRegistration.h"

#include "engine/data/Template.h"
#include "units/BattleManagerLink.h"
#include "units/BuffBase.h"
#include "units/BuffManager.h"
#include "units/Figure.h"

void RegisterUnits() {
  // Units reach the scene's battle manager unless something else (a test) stands in for it.
  if (!FigureBattle::Instance) FigureBattle::Instance = &BattleManagerLink::Shared();
  engine::ComponentRegistry::Register<BattleFigure>("BattleFigure");
  engine::ComponentRegistry::Register<BuffManager>("BuffManager");
  engine::ComponentRegistry::Register<BuffBase>("BuffBase");
}
