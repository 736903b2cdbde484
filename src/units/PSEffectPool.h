#pragma once
#include "units/BattlePool.h"
#include "units/PSEffectBase.h"

// The pool of one particle effect template.
class PSEffectPool : public BattlePool<PSEffectBase> {};
