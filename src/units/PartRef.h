#pragma once
#include <cstddef>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

// A Ref to a component held through one of its interfaces: the parts of a unit that other work
// provides (mover, HP bar, skeleton, tint) are reached through what the unit needs of them. Reads as
// null once the component is gone.
template <class I>
class PartRef {
 public:
  PartRef() = default;
  PartRef(std::nullptr_t) {}
  explicit PartRef(I* part) : ref_(dynamic_cast<engine::Component*>(part)), part_(part) {}

  I* get() const { return ref_ ? part_ : nullptr; }
  I* operator->() const { return get(); }
  explicit operator bool() const { return get() != nullptr; }

 private:
  engine::Ref<engine::Component> ref_;
  I* part_ = nullptr;
};

// The first component of an object that implements the interface, or null.
template <class I>
I* FindPart(const engine::GameObject* go) {
  if (!go) return nullptr;
  for (const auto& c : go->components())
    if (!c->destroyRequested())
      if (auto* part = dynamic_cast<I*>(c.get())) return part;
  return nullptr;
}
