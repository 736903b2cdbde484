#pragma once
#include <cstddef>
#include <cstdint>
#include <typeinfo>
#include <type_traits>

#include "engine/core/Component.h"

namespace engine {

namespace detail {

// Per target class T: for each component class met, where its T part lies or that it has none.
// A class is looked for first in its home slot, where its type_info's address falls; a class whose
// home another took lives in one of the next few slots, so classes that fall together do not push
// each other out and cast again. Only the home test is inlined at the call sites; the rest is
// rare and kept out of their way.
template <class U>
struct CastTable {
  static constexpr std::ptrdiff_t kNone = PTRDIFF_MIN;  // the class has no T part
  // A walk over the world's components meets a hundred classes or more.
  static constexpr int kSlotBits = 8;
  static constexpr std::size_t kSlots = std::size_t{1} << kSlotBits;
  static constexpr std::size_t kProbes = 8;
  struct Slot {
    const std::type_info* type = nullptr;
    std::ptrdiff_t offset = kNone;
  };
  static inline Slot slots[kSlots];

  // type_info objects lie a few words apart, in runs: multiplying scatters neighbours, which would
  // otherwise take neighbouring slots and lengthen each other's search.
  static std::size_t Home(const std::type_info* type) {
    const auto key = static_cast<std::uint64_t>(reinterpret_cast<std::uintptr_t>(type));
    return static_cast<std::size_t>((key * 0x9E3779B97F4A7C15ull) >> (64 - kSlotBits));
  }

  static U* At(Component* c, std::ptrdiff_t offset) {
    return offset == kNone ? nullptr : reinterpret_cast<U*>(reinterpret_cast<char*>(c) + offset);
  }

  [[gnu::noinline, gnu::cold]] static U* Miss(Component* c, const std::type_info* type, std::size_t home) {
    Slot* slot = &slots[home];
    for (std::size_t probe = 1; probe < kProbes && slot->type; ++probe) {
      slot = &slots[(home + probe) % kSlots];
      if (slot->type == type) return At(c, slot->offset);
    }
    // A free slot, or when all the places are taken the last of them, whose class may cast again.
    U* t = dynamic_cast<U*>(c);
    *slot = {type, t ? reinterpret_cast<char*>(t) - reinterpret_cast<char*>(c) : kNone};
    return t;
  }
};

}  // namespace detail

// dynamic_cast<T*> of a live component. The answer depends only on the component's class, so it is
// kept per class in a small table per T: lookups over an object's or the world's components, which
// ask about every class they pass, then read the table instead of walking each class's bases.
template <class T>
T* ComponentCast(Component* c) {
  static_assert(std::is_base_of_v<Component, T> || std::is_polymorphic_v<T>);
  if constexpr (std::is_base_of_v<T, Component>) {
    return c;
  } else {
    using Table = detail::CastTable<std::remove_cv_t<T>>;
    const std::type_info* type = &typeid(*c);
    const std::size_t home = Table::Home(type);
    const auto& slot = Table::slots[home];
    if (slot.type == type) [[likely]]
      return Table::At(c, slot.offset);
    return Table::Miss(c, type, home);
  }
}

}  // namespace engine
