/*
 * Reports an object's own active switch and its new components to the current World, and finds its
 * scene through its topmost parent.
 */
#include "engine/core/GameObject.h"

#include "engine/core/World.h"

namespace engine {

GameObject::~GameObject() = default;

void GameObject::SetActive(bool on) {
  if (activeSelf_ == on) return;
  activeSelf_ = on;
  if (transform_) transform_->TouchStructure();
  World::Current().OnActiveChanged(this);
}

Scene* GameObject::scene() const {
  // Below a root, the object's own scene_ is not consulted, so reparenting needs no update of it
  // here.
  const Transform* t = transform_;
  while (t && t->parent()) t = t->parent();
  return t ? t->gameObject()->scene_ : scene_;
}

Component* GameObject::AddComponentImpl(std::unique_ptr<Component> c, std::function<void()> init) {
  Component* raw = c.get();
  // Both links are set before registration, which receives init, so code run from there can
  // already reach the object.
  raw->gameObject_ = this;
  raw->transform_ = transform_;
  components_.push_back(std::move(c));
  if (transform_) transform_->TouchStructure();
  World::Current().RegisterComponent(raw, std::move(init));
  return raw;
}

}  // namespace engine
