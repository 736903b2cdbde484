#include "units/UnitsRegistration.h"

#include "engine/data/Template.h"
#include "units/BuffBase.h"
#include "units/BuffManager.h"
#include "units/Figure.h"

void RegisterUnits() {
  engine::ComponentRegistry::Register<BattleFigure>("BattleFigure");
  engine::ComponentRegistry::Register<BuffManager>("BuffManager");
  engine::ComponentRegistry::Register<BuffBase>("BuffBase");
}
