#pragma once
#include <array>
#include <map>
#include <memory>
#include <string>
#include <type_traits>
#include <string_view>
#include <typeinfo>
#include <utility>
#include <vector>

#include "engine/data/Log.h"
#include "engine/data/Visit.h"

namespace engine {

// A deep copy through the field visitor: every visited field is copied, pointed-to records included
// (each unique_ptr/shared_ptr gets its own new object; a shared_ptr to const is shared, as nothing can
// change it). Fields a record does not visit keep the values a default-constructed record has. Types
// that are neither Visitable nor containers are copy-assigned (references to templates and objects are
// meant to stay shared).
template <class T>
T DeepCopy(const T& source);

namespace copy_detail {

template <class T>
void CopyInto(const T& src, T& dst);

// The fields of the source, in visit order.
struct FieldList {
  std::vector<std::pair<const void*, const std::type_info*>> fields;
  template <class T>
  void operator()(std::string_view, T& field) {
    fields.emplace_back(&field, &typeid(T));
  }
};

struct CopyVisitor {
  const FieldList& source;
  std::size_t next = 0;
  template <class T>
  void operator()(std::string_view name, T& field) {
    std::size_t i = next++;
    if (i >= source.fields.size() || *source.fields[i].second != typeid(T)) {
      // Only a Visit that lists different fields for different objects gets here.
      Log::Error("DeepCopy: field '", name, "' does not match the source's fields; skipped");
      return;
    }
    CopyInto(*static_cast<const T*>(source.fields[i].first), field);
  }
};

template <class E>
std::unique_ptr<E> NewCopy(const E& src) {
  if constexpr (std::is_default_constructible_v<E>) {
    auto p = std::make_unique<E>();
    CopyInto(src, *p);
    return p;
  } else {
    return std::make_unique<E>(src);
  }
}

// Values a copy assignment copies whole: no record, pointer or container inside.
template <class T>
inline constexpr bool kPlainValue = !Visitable<T> && std::is_trivially_copyable_v<T>;
template <>
inline constexpr bool kPlainValue<std::string> = true;
// Containers of such values, copied by one assignment.
template <class T> struct PlainWhole : std::false_type {};
template <class E, class A> struct PlainWhole<std::vector<E, A>> : std::bool_constant<kPlainValue<E>> {};
template <class E, std::size_t N> struct PlainWhole<std::array<E, N>> : std::bool_constant<kPlainValue<E>> {};
template <class K, class V, class C, class A>
struct PlainWhole<std::map<K, V, C, A>> : std::bool_constant<kPlainValue<V>> {};

template <class T>
void CopyInto(const T& src, T& dst) {
  if constexpr (Visitable<T>) {
    FieldList list;
    list.fields.reserve(16);
    VisitFields(src, list);
    CopyVisitor copier{list};
    dst.Visit(copier);
  } else if constexpr (PlainWhole<T>::value) {
    dst = src;
  } else if constexpr (detail::IsVector<T>::value) {
    if constexpr (std::is_same_v<typename T::value_type, bool>) {
      dst = src;
    } else {
      dst.clear();
      dst.resize(src.size());
      for (std::size_t i = 0; i < src.size(); ++i) CopyInto(src[i], dst[i]);
    }
  } else if constexpr (detail::IsStdArray<T>::value) {
    for (std::size_t i = 0; i < src.size(); ++i) CopyInto(src[i], dst[i]);
  } else if constexpr (detail::IsStdMap<T>::value || detail::IsOrderedMap<T>::value) {
    dst.clear();
    for (const auto& [k, v] : src) CopyInto(v, dst[k]);
  } else if constexpr (detail::IsOptional<T>::value) {
    if (!src) {
      dst.reset();
    } else {
      if (!dst) dst.emplace();
      CopyInto(*src, *dst);
    }
  } else if constexpr (detail::IsUniquePtr<T>::value) {
    dst = src ? NewCopy(*src) : nullptr;
  } else if constexpr (detail::IsSharedPtr<T>::value) {
    // Nothing changes a value through a pointer to const: copies share it.
    if constexpr (std::is_const_v<typename T::element_type>) dst = src;
    else dst = src ? std::shared_ptr<typename T::element_type>(NewCopy(*src)) : nullptr;
  } else {
    dst = src;
  }
}

}  // namespace copy_detail

template <class T>
T DeepCopy(const T& source) {
  T copy{};
  copy_detail::CopyInto(source, copy);
  return copy;
}

}  // namespace engine
