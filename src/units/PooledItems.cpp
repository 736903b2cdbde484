#include "units/PooledItems.h"

#include "engine/data/Log.h"
#include "units/BulletPool.h"
#include "units/PSEffectPool.h"

namespace {
template <class Pool, class Item>
Item* Create(PoolDictionary& pools, engine::Transform* root, const std::string& templ, const char* kind) {
  if (templ.empty()) {
    engine::Log::Warn("no ", kind, " template named");
    return nullptr;
  }
  Item* item = FindOrCreatePool<Pool>(pools, templ, root)->CreateItem();
  if (!item) engine::Log::Warn(kind, " template ", templ, " made nothing");
  return item;
}
}  // namespace

PSEffectBase* CreatePooledEffect(PoolDictionary& pools, engine::Transform* root, const std::string& templ) {
  return Create<PSEffectPool, PSEffectBase>(pools, root, templ, "effect");
}

BulletBase* CreatePooledBullet(PoolDictionary& pools, engine::Transform* root, const std::string& templ) {
  return Create<BulletPool, BulletBase>(pools, root, templ, "bullet");
}
