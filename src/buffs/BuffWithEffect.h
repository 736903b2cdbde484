#pragma once
#include <string>

#include "units/BuffBase.h"

// A buff that shows one effect template of its own at each volley.
class BuffWithEffect : public BuffBase {
 public:
  std::string buffEffect;  // effect template

  template <class V>
  void Visit(V& v) {
    BuffBase::Visit(v);
    v("buffEffect", buffEffect);
  }
};
