#pragma once
#include "core/BasePool.h"
#include "units/PSEffectBase.h"

// The pool of one particle effect template.
class PSEffectPool : public BasePool<PSEffectBase> {
 public:
  // A free or new effect, under the pool's parent, already told it was taken.
  PSEffectBase* CreateItem();
};
