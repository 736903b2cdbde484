#pragma once
#include <string>

#include "engine/core/Transform.h"
#include "units/BulletBase.h"
#include "units/PSEffectBase.h"
#include "units/PoolDictionary.h"

// A pooled effect or bullet of a template, from its pool in the map (made under `root` on first
// use). Null, with a log line, for an empty name or a template that makes no such item.
PSEffectBase* CreatePooledEffect(PoolDictionary& pools, engine::Transform* root, const std::string& templ);
BulletBase* CreatePooledBullet(PoolDictionary& pools, engine::Transform* root, const std::string& templ);
