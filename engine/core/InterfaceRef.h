#pragma once
#include <cstddef>
#include <string>
#include <type_traits>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/data/Json.h"
#include "engine/data/Template.h"

namespace engine {

// A Ref to a component seen through one of its interfaces, for holding a part by what is needed of
// it rather than by its class. Reads as null once the component is gone, or when the component it
// was given does not implement the interface.
template <class I>
class InterfaceRef {
 public:
  InterfaceRef() = default;
  InterfaceRef(std::nullptr_t) {}
  // From the interface, the component or a type that is both.
  template <class T>
    requires(std::is_convertible_v<T*, I*> || std::is_convertible_v<T*, Component*>)
  InterfaceRef(T* p) {
    if (!p) return;
    if constexpr (std::is_convertible_v<T*, I*>) part_ = p;
    else part_ = dynamic_cast<I*>(p);
    if constexpr (std::is_convertible_v<T*, Component*>) ref_ = p;
    else ref_ = dynamic_cast<Component*>(p);
  }

  I* get() const { return ref_ ? part_ : nullptr; }
  I* operator->() const { return get(); }
  explicit operator bool() const { return get() != nullptr; }
  bool operator==(const InterfaceRef& o) const { return get() == o.get(); }
  Component* component() const { return get() ? ref_.get() : nullptr; }
  GameObject* gameObject() const {
    Component* c = component();
    return c ? c->gameObject() : nullptr;
  }

  // In templates a reference is the path of an object in the tree; its first component that
  // implements the interface is taken.
  friend void JsonWrite(ordered_json& out, const InterfaceRef& r) { engine::JsonWrite(out, r.ref_); }
  friend bool JsonRead(const ordered_json& in, InterfaceRef& r) {
    if (in.is_null()) {
      r = nullptr;
      return true;
    }
    if (!in.is_string()) return false;
    auto& ctx = template_detail::Current();
    if (!ctx.fixups) {
      Ref<Component> read = r.ref_;
      bool ok = engine::JsonRead(in, read);
      r = InterfaceRef(read.get());
      return ok;
    }
    InterfaceRef* target = &r;
    ctx.fixups->push_back({in.get<std::string>(), [target](GameObject* go) {
                             *target = nullptr;
                             if (!go) return;
                             for (const auto& c : go->components())
                               if (dynamic_cast<I*>(c.get())) {
                                 *target = InterfaceRef(c.get());
                                 return;
                               }
                           }});
    return true;
  }

 private:
  Ref<Component> ref_;
  I* part_ = nullptr;
};

}  // namespace engine
