#pragma once
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"

// A rebuilt list's old entry goes: hidden first, so it leaves this frame's drawing, layout and
// pointer at once (the destruction waits for the frame's end).
inline void HideAndDestroy(engine::GameObject* go) {
  if (!go) return;
  go->SetActive(false);
  engine::Destroy(go);
}

// Destroys every child of a rebuilt list.
inline void EmptyChildren(engine::Transform* root) {
  if (!root) return;
  for (engine::Transform* child : std::vector<engine::Transform*>(root->children())) HideAndDestroy(child->gameObject());
}

// Destroys every object a rebuilt list holds (by object or by transform) and empties the list.
inline engine::GameObject* ObjectOf(engine::GameObject* go) { return go; }
inline engine::GameObject* ObjectOf(engine::Transform* t) { return t ? t->gameObject() : nullptr; }
inline engine::GameObject* ObjectOf(engine::Component* c) { return c ? c->gameObject() : nullptr; }
template <class T>
void EmptyList(std::vector<engine::Ref<T>>& items) {
  for (const engine::Ref<T>& item : items) HideAndDestroy(ObjectOf(item.get()));
  items.clear();
}
