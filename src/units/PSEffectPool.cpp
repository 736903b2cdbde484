/*
 * Takes an item from the pool and moves it under m_parent only if it hangs elsewhere.
 */
#include "units/PSEffectPool.h"

#include "engine/core/Transform.h"

PSEffectBase* PSEffectPool::CreateItem() {
  PSEffectBase* item = Get();  // Get runs OnAllocate
  if (item && m_parent && item->transform()->parent() != m_parent.get()) item->transform()->SetParent(m_parent.get());
  return item;
}
