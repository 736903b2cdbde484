#pragma once
#include <array>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <unordered_map>
#include <vector>

#include "engine/data/OrderedMap.h"

namespace engine {

// The field visitor convention.
//
// A record lists its serialised fields once, in declaration order, with a member template:
//
//   struct SystemSetting {
//     bool MasterSwitch = true;
//     float MasterVolume = 0.f;
//     template <class V> void Visit(V& v) { v("MasterSwitch", MasterSwitch); v("MasterVolume", MasterVolume); }
//   };
//
// A derived record visits its base first: `Base::Visit(v); v("extra", extra);`. The same list serves JSON
// writing and reading, templates and deep copies, so it must not depend on the record's state: every call
// names the same fields in the same order. A visitor is called as `v(name, field)` with a string literal
// name and a non-const field; visitors that only read (the JSON writer, deep copy's source) are applied to
// const records through VisitFields, which never writes through the reference.
//
// Field types every visitor handles: bool, integers, float, double, std::string, enums (as their
// underlying integer), Vector2, Vector3, Vector3Int, std::vector, std::array, std::map and OrderedMap
// (int, enum or string keys), std::optional, nested Visitable records, and std::unique_ptr/std::shared_ptr
// of any of these (read and written as exactly the pointed-to type; no polymorphism). std::unordered_map
// is refused on purpose: its order differs between runs; use OrderedMap.
//
// A type can take over its JSON form with two functions found by argument-dependent lookup:
//   void JsonWrite(ordered_json& out, const T& value);
//   bool JsonRead(const ordered_json& in, T& value);   // false: the value was not (fully) read
// Such types are copied by their copy assignment in DeepCopy (they are meant for references).

namespace detail {

// Accepts any field; used only to test whether a type has a Visit member template.
struct AnyFieldVisitor {
  template <class T>
  void operator()(std::string_view, T&) {}
};

template <class T> struct IsVector : std::false_type {};
template <class T, class A> struct IsVector<std::vector<T, A>> : std::true_type {};
template <class T> struct IsStdArray : std::false_type {};
template <class T, std::size_t N> struct IsStdArray<std::array<T, N>> : std::true_type {};
template <class T> struct IsStdMap : std::false_type {};
template <class K, class V, class C, class A> struct IsStdMap<std::map<K, V, C, A>> : std::true_type {};
template <class T> struct IsOrderedMap : std::false_type {};
template <class K, class V> struct IsOrderedMap<OrderedMap<K, V>> : std::true_type {};
template <class T> struct IsUnorderedMap : std::false_type {};
template <class K, class V, class H, class E, class A>
struct IsUnorderedMap<std::unordered_map<K, V, H, E, A>> : std::true_type {};
template <class T> struct IsOptional : std::false_type {};
template <class T> struct IsOptional<std::optional<T>> : std::true_type {};
template <class T> struct IsUniquePtr : std::false_type {};
template <class T, class D> struct IsUniquePtr<std::unique_ptr<T, D>> : std::true_type {};
template <class T> struct IsSharedPtr : std::false_type {};
template <class T> struct IsSharedPtr<std::shared_ptr<T>> : std::true_type {};

template <class T> inline constexpr bool kAlwaysFalse = false;

}  // namespace detail

template <class T>
concept Visitable = requires(T& t, detail::AnyFieldVisitor& v) { t.Visit(v); };

// Applies a read-only visitor to a const record (Visit is non-const by convention).
template <Visitable T, class V>
void VisitFields(const T& record, V& visitor) {
  const_cast<T&>(record).Visit(visitor);
}

}  // namespace engine
