#pragma once
#include <string>

#include "engine/core/Component.h"

// The flash shown when the fight starts: an object of the battle scene, not pooled.
class PSEffectBattleStart : public engine::Component {
 public:
  std::string EffectSe;  // kept for the content; never played
  static constexpr float kShowSeconds = 2.3f;

  template <class V>
  void Visit(V& v) {
    v("EffectSe", EffectSe);
  }

  // Shows the effect and hides it again 2.3 s of game time later.
  void play();
};
