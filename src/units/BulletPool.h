#pragma once
#include "core/BasePool.h"
#include "units/BulletBase.h"

// The pool of one bullet template.
class BulletPool : public BasePool<BulletBase> {
 public:
  // A free or new bullet, under the pool's parent, already told it was taken (unarmed).
  BulletBase* CreateItem();
};
