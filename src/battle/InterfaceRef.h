#pragma once
#include <string>
#include <type_traits>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/data/Json.h"
#include "engine/data/Template.h"

// A Ref to a component seen through one of its interfaces: units and screens that later work
// replaces are held by what the manager needs of them. Reads as null once the component is gone
// or when it does not implement the interface.
template <class I>
class InterfaceRef {
 public:
  InterfaceRef() = default;
  InterfaceRef(std::nullptr_t) {}
  // From the interface, the component or a type that is both.
  template <class T>
    requires(std::is_convertible_v<T*, I*> || std::is_convertible_v<T*, engine::Component*>)
  InterfaceRef(T* p) : ref_(p ? dynamic_cast<engine::Component*>(p) : nullptr) {}

  I* get() const { return dynamic_cast<I*>(ref_.get()); }
  I* operator->() const { return get(); }
  explicit operator bool() const { return get() != nullptr; }
  bool operator==(const InterfaceRef& o) const { return get() == o.get(); }
  engine::Component* component() const { return get() ? ref_.get() : nullptr; }
  engine::GameObject* gameObject() const {
    engine::Component* c = component();
    return c ? c->gameObject() : nullptr;
  }

  // In templates a reference is the path of an object in the tree; its first component that
  // implements the interface is taken.
  friend void JsonWrite(engine::ordered_json& out, const InterfaceRef& r) { engine::JsonWrite(out, r.ref_); }
  friend bool JsonRead(const engine::ordered_json& in, InterfaceRef& r) {
    if (in.is_null()) {
      r.ref_ = nullptr;
      return true;
    }
    if (!in.is_string()) return false;
    auto& ctx = engine::template_detail::Current();
    if (!ctx.fixups) return engine::JsonRead(in, r.ref_);
    InterfaceRef* target = &r;
    ctx.fixups->push_back({in.get<std::string>(), [target](engine::GameObject* go) {
                             target->ref_ = nullptr;
                             if (!go) return;
                             for (const auto& c : go->components())
                               if (dynamic_cast<I*>(c.get())) {
                                 target->ref_ = c.get();
                                 return;
                               }
                           }});
    return true;
  }

 private:
  engine::Ref<engine::Component> ref_;
};
