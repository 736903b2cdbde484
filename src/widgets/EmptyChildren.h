#pragma once
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

// Destroys every child of a rebuilt list; they leave this frame's drawing and layout at once.
inline void EmptyChildren(engine::Transform* root) {
  if (!root) return;
  for (engine::Transform* child : std::vector<engine::Transform*>(root->children())) {
    child->gameObject()->SetActive(false);
    engine::Destroy(child->gameObject());
  }
}
