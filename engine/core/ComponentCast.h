#pragma once
#include <cstddef>
#include <cstdint>
#include <typeinfo>
#include <type_traits>

#include "engine/core/Component.h"

namespace engine {

// dynamic_cast<T*> of a live component. The answer depends only on the component's class, so it is
// kept per class (where its T part lies, or that it has none) in a small table per T: lookups over
// an object's or the world's components, which ask about every class they pass, then read the table
// instead of walking each class's bases. A class whose place in the table another one took is cast
// again, with the same answer.
template <class T>
T* ComponentCast(Component* c) {
  static_assert(std::is_base_of_v<Component, T> || std::is_polymorphic_v<T>);
  if constexpr (std::is_base_of_v<T, Component>) {
    return c;
  } else {
    struct Slot {
      const std::type_info* type = nullptr;
      std::ptrdiff_t offset = 0;
      bool isT = false;
    };
    static constexpr std::size_t kSlots = 32;
    static Slot slots[kSlots];
    using U = std::remove_cv_t<T>;
    const std::type_info* type = &typeid(*c);
    // type_info objects lie a few words apart; mixing the address spreads them over the table.
    const auto key = reinterpret_cast<std::uintptr_t>(type);
    Slot& slot = slots[((key >> 4) ^ (key >> 9)) % kSlots];
    if (slot.type != type) {
      U* t = dynamic_cast<U*>(c);
      slot = {type, t ? reinterpret_cast<char*>(t) - reinterpret_cast<char*>(c) : 0, t != nullptr};
      return t;
    }
    return slot.isT ? reinterpret_cast<U*>(reinterpret_cast<char*>(c) + slot.offset) : nullptr;
  }
}

}  // namespace engine
