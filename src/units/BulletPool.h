#pragma once
#include "units/BattlePool.h"
#include "units/BulletBase.h"

// The pool of one bullet template; a bullet it hands out is not yet armed.
class BulletPool : public BattlePool<BulletBase> {};
