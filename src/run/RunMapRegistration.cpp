/*
 * Ties the run map's component types to the names under which templates refer to them.
 */
#include "run/RunMapRegistration.h"

#include "engine/data/Template.h"
#include "run/RoomIcon.h"
#include "run/UIMap.h"
#include "run/UIPlayerArrow.h"

void RegisterRunMap() {
  engine::ComponentRegistry::Register<UIMap>("UIMap");
  engine::ComponentRegistry::Register<RoomIcon>("RoomIcon");
  engine::ComponentRegistry::Register<UIPlayerArrow>("UIPlayerArrow");
}
