#pragma once
#include <string>

#include "engine/render/SpriteRenderer.h"

// The mark a buff shows over its holder while it lives: a catalogue sprite facing the camera. The
// mark draws itself, so a buff's hidden marks cost no second component each.
class BuffMarker : public engine::SpriteRenderer {
 public:
  std::string Sprite;
  float Size = 0.45f;
  float Height = 0.f;  // a tall mark (the ray's column); none or below 0: as high as wide

  template <class V>
  void Visit(V& v) {
    v("Sprite", Sprite);
    v("Size", Size);
    v("Height", Height);
  }

  void Awake() override;
};
