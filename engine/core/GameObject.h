/*
 * Holds a scene node's state and owns its components, and defines the typed searches over them.
 * The searches for one object go through its component list with ComponentCast; those for children
 * and parents repeat that along the Transform links. Component's own versions are defined at the
 * end, where GameObject is a complete type, and forward to the object they are attached to.
 */
#pragma once
#include <concepts>
#include <memory>
#include <string>
#include <vector>

#include <functional>

#include "engine/core/Component.h"
#include "engine/core/ComponentCast.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"

namespace engine {

class Component;
class Transform;
class Scene;

// A node of the scene: name, layer, active flag, a Transform and components.
// Create objects with NewObject() or Instantiate(); destroy them with Destroy().
class GameObject : public Object {
 public:
  ~GameObject() override;

  const std::string& name() const { return name_; }
  void SetName(std::string n) { name_ = std::move(n); }
  int layer() const { return layer_; }
  void SetLayer(int layer) { layer_ = layer; }

  bool activeSelf() const { return activeSelf_; }
  // The flag the searches and isActiveAndEnabled() test; it can be false while activeSelf() is
  // true, as when a parent is inactive.
  bool activeInHierarchy() const { return activeInHierarchy_; }
  void SetActive(bool on);

  Transform* transform() const { return transform_; }
  // The scene the object belongs to; the persistent scene for DontDestroyOnLoad objects.
  Scene* scene() const;

  // Adds a component. `init`, when given, sets fields before Awake runs.
  template <class T>
  T* AddComponent() {
    return static_cast<T*>(AddComponentImpl(std::make_unique<T>(), nullptr));
  }
  template <class T, class F>
    requires std::invocable<F, T&>
  T* AddComponent(F&& init) {
    auto c = std::make_unique<T>();
    T* raw = c.get();
    // The lambda refers to init and raw by reference, and both end with this call, so it must be
    // run before AddComponentImpl returns and not be kept.
    return static_cast<T*>(AddComponentImpl(std::move(c), [&] { init(*raw); }));
  }
  // For components made by a registry from a type name; fields already set.
  Component* AddComponentInstance(std::unique_ptr<Component> c) { return AddComponentImpl(std::move(c), nullptr); }

  template <class T> T* GetComponent() const;
  template <class T> std::vector<T*> GetComponents() const;
  template <class T> T* GetComponentInChildren(bool includeInactive = false) const;
  template <class T> std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
  template <class T> T* GetComponentInParent(bool includeInactive = false) const;

  // Unfiltered, unlike the GetComponent searches: a component whose destruction was requested can
  // still be in the list.
  const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

 private:
  friend class World;
  friend class Transform;
  friend class Component;
  GameObject() = default;
  Component* AddComponentImpl(std::unique_ptr<Component> c, std::function<void()> init);

  std::string name_;
  int layer_ = 0;
  bool activeSelf_ = true;
  bool activeInHierarchy_ = true;
  Transform* transform_ = nullptr;
  // Read by scene() on the topmost object of a tree; for a child the root's value counts.
  Scene* scene_ = nullptr;
  std::size_t slot_ = 0;  // index in the world's creation-ordered list
  // Owns the components in the order they were added, which is also the order the searches try
  // them in.
  std::vector<std::unique_ptr<Component>> components_;
};


// Gives the first match in the order of adding, or null. Components awaiting destruction are
// passed over, so a replacement added in the same frame is found instead of the old one.
template <class T> T* GameObject::GetComponent() const {
  for (const auto& c : components_)
    if (!c->destroyRequested())
      if (T* t = ComponentCast<T>(c.get())) return t;
  return nullptr;
}

template <class T> std::vector<T*> GameObject::GetComponents() const {
  std::vector<T*> out;
  for (const auto& c : components_)
    if (!c->destroyRequested())
      if (T* t = ComponentCast<T>(c.get())) out.push_back(t);
  return out;
}

// Searches depth first, the object itself before its children. With children A and B, and A1 under
// A, the order is this object, A, A1, B, so a match in A1 wins over one in B.
template <class T> T* GameObject::GetComponentInChildren(bool includeInactive) const {
  // Ends the search for the whole branch, not just for this object.
  if (!includeInactive && !activeInHierarchy_) return nullptr;
  if (T* t = GetComponent<T>()) return t;
  for (Transform* child : transform_->children())
    if (T* t = child->gameObject()->template GetComponentInChildren<T>(includeInactive)) return t;
  return nullptr;
}

// Same order and same pruning as GetComponentInChildren. Each level builds its own vector and the
// parent copies it, so a match three levels down is copied at each level on the way up; the result
// is empty when nothing matches.
template <class T> std::vector<T*> GameObject::GetComponentsInChildren(bool includeInactive) const {
  std::vector<T*> out;
  if (!includeInactive && !activeInHierarchy_) return out;
  for (T* t : GetComponents<T>()) out.push_back(t);
  for (Transform* child : transform_->children())
    for (T* t : child->gameObject()->template GetComponentsInChildren<T>(includeInactive)) out.push_back(t);
  return out;
}

template <class T> T* GameObject::GetComponentInParent(bool includeInactive) const {
  // Starts at the object itself and ends after the root, whose transform has no parent.
  for (const GameObject* g = this; g; g = g->transform_->parent() ? g->transform_->parent()->gameObject() : nullptr) {
    // Skips an inactive object but still climbs to its parent, since the loop's step runs after
    // continue. Its ancestors may be active and hold a match.
    if (!includeInactive && !g->activeInHierarchy_) continue;
    if (T* t = g->GetComponent<T>()) return t;
  }
  return nullptr;
}

inline bool Component::isActiveAndEnabled() const {
  // The null test makes a component not yet attached to an object count as inactive.
  return enabled_ && gameObject_ && gameObject_->activeInHierarchy_;
}

// These forwarders use gameObject_ without a null test, so they may be called only once the
// component is attached, not from its constructor.
template <class T> T* Component::GetComponent() const { return gameObject_->GetComponent<T>(); }
template <class T> std::vector<T*> Component::GetComponents() const { return gameObject_->GetComponents<T>(); }
template <class T> T* Component::GetComponentInChildren(bool includeInactive) const {
  return gameObject_->GetComponentInChildren<T>(includeInactive);
}
template <class T> std::vector<T*> Component::GetComponentsInChildren(bool includeInactive) const {
  return gameObject_->GetComponentsInChildren<T>(includeInactive);
}
template <class T> T* Component::GetComponentInParent(bool includeInactive) const {
  return gameObject_->GetComponentInParent<T>(includeInactive);
}

}  // namespace engine
