#pragma once
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/data/Log.h"
#include "engine/data/OrderedMap.h"

// Pools of effects and projectiles, one per template, kept by the template object's name. Each
// pool is a scene object named "Pool:" + that name under the battle's effect root.
using PoolDictionary = engine::OrderedMap<std::string, engine::Ref<engine::GameObject>>;

// The name of a template's root object; the template name itself when it cannot be read.
std::string TemplateObjectName(const std::string& templ);

// The pool of a template, made on first use. A pool object that is gone (its scene part was
// cleared) is made again rather than used.
template <class Pool>
Pool* FindOrCreatePool(PoolDictionary& pools, const std::string& templ, engine::Transform* root) {
  const std::string name = TemplateObjectName(templ);
  if (auto* entry = pools.Get(name)) {
    if (engine::GameObject* go = entry->get())
      if (Pool* pool = go->GetComponent<Pool>()) return pool;
    engine::Log::Warn("pool ", name, " was gone and is made again");
  }
  engine::GameObject* go = engine::NewObject("Pool:" + name, root);
  Pool* pool = go->AddComponent<Pool>([&](Pool& p) {
    p.m_Prefab = templ;
    p.m_parent = go->transform();
  });
  pool->Initialized(true);
  pools.insert_or_assign(name, engine::Ref<engine::GameObject>(go));
  return pool;
}
