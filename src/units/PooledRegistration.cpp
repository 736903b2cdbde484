/*
 * Binds the bullet, pooled effect and battle-start flash components to name strings; changing a
 * string breaks the templates that use it.
 */
#include "units/PooledRegistration.h"

#include "engine/data/Template.h"
#include "units/BulletBase.h"
#include "units/PSEffectBase.h"
#include "units/PSEffectBattleStart.h"

void RegisterBulletsAndEffects() {
  engine::ComponentRegistry::Register<BulletBase>("BulletBase");
  engine::ComponentRegistry::Register<PSEffectBase>("PSEffectBase");
  engine::ComponentRegistry::Register<PSEffectBattleStart>("PSEffectBattleStart");
}
