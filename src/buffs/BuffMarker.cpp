#include "buffs/BuffMarker.h"

#include "engine/core/ComponentCast.h"
#include "engine/core/GameObject.h"

void BuffMarker::Awake() {
  // No art, or an object that already draws a sprite of its own: the mark draws nothing.
  if (Sprite.empty()) return;
  for (const auto& other : gameObject()->components())
    if (other.get() != this && !other->destroyRequested() && engine::ComponentCast<engine::SpriteRenderer>(other.get()))
      return;
  sprite = Sprite;
  size = {Size, Height > 0.f ? Height : Size};
  order = 5;
}
