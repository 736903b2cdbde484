/*
 * Effects and bullets share one path, Create, which finds or makes the template's pool, gives it
 * the battle and takes an item from it.
 */
#include "units/PooledItems.h"

#include <utility>

#include "engine/data/Log.h"
#include "units/BulletPool.h"
#include "units/PSEffectPool.h"

namespace {
template <class Pool, class Item>
Item* Create(PoolDictionary& pools, engine::Transform* root, const std::string& templ, const char* kind,
             std::shared_ptr<BattleContext> battle) {
  // Checked before the pool lookup, so an empty name adds no pool to the map.
  if (templ.empty()) {
    engine::Log::Warn("no ", kind, " template named");
    return nullptr;
  }
  Pool* pool = FindOrCreatePool<Pool>(pools, templ, root);
  // Set on every call and before CreateItem, since a pool kept in the map may still hold the
  // battle of an earlier call.
  pool->Battle = std::move(battle);
  Item* item = pool->CreateItem();
  if (!item) engine::Log::Warn(kind, " template ", templ, " made nothing");
  return item;
}
}  // namespace

PSEffectBase* CreatePooledEffect(PoolDictionary& pools, engine::Transform* root, const std::string& templ,
                                 std::shared_ptr<BattleContext> battle) {
  return Create<PSEffectPool, PSEffectBase>(pools, root, templ, "effect", std::move(battle));
}

BulletBase* CreatePooledBullet(PoolDictionary& pools, engine::Transform* root, const std::string& templ,
                               std::shared_ptr<BattleContext> battle) {
  return Create<BulletPool, BulletBase>(pools, root, templ, "bullet", std::move(battle));
}
