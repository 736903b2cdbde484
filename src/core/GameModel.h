#pragma once
#include "engine/core/Component.h"

// Holder of the global pause flag: while it is set, units, buffs and projectiles do nothing.
class GameModel : public engine::Component {
 public:
  static inline bool isPause = false;
};
