#pragma once
#include <memory>
#include <string>

#include "engine/core/Transform.h"
#include "units/BattleContext.h"
#include "units/BulletBase.h"
#include "units/PSEffectBase.h"
#include "units/PoolDictionary.h"

// A pooled effect or bullet of a template, from its pool in the map (made under `root` on first
// use), belonging to the battle. Null, with a log line, for an empty name or a template that makes
// no such item.
PSEffectBase* CreatePooledEffect(PoolDictionary& pools, engine::Transform* root, const std::string& templ,
                                 std::shared_ptr<BattleContext> battle);
BulletBase* CreatePooledBullet(PoolDictionary& pools, engine::Transform* root, const std::string& templ,
                               std::shared_ptr<BattleContext> battle);
