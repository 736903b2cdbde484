#include "buffs/BuffMarker.h"

#include "engine/core/GameObject.h"
#include "engine/render/SpriteRenderer.h"

void BuffMarker::Awake() {
  if (Sprite.empty() || GetComponent<engine::SpriteRenderer>()) return;
  gameObject()->AddComponent<engine::SpriteRenderer>([this](engine::SpriteRenderer& s) {
    s.sprite = Sprite;
    s.size = {Size, Height > 0.f ? Height : Size};
    s.order = 5;
  });
}
