#pragma once
#include "engine/render/Color.h"

// A colour as content writes it: {"r","g","b","a"}, channels 0..1.
struct GameColor {
  float r = 1.f, g = 1.f, b = 1.f, a = 1.f;

  constexpr GameColor() = default;
  constexpr GameColor(float r_, float g_, float b_, float a_ = 1.f) : r(r_), g(g_), b(b_), a(a_) {}
  constexpr bool operator==(const GameColor&) const = default;
  constexpr operator engine::Color() const { return {r, g, b, a}; }

  template <class V>
  void Visit(V& v) {
    v("r", r);
    v("g", g);
    v("b", b);
    v("a", a);
  }
};
