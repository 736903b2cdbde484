/*
 * Turns a record into data a test can compare, by handing a visitor to the record's own Visit,
 * which calls it with the name and a reference for each field. CollectFields shows which fields
 * are visited and where they lie, while DumpFields gives a map from flattened name to text, so two
 * records can be compared field by field.
 */
#pragma once
#include <cstdio>
#include <map>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/data/OrderedMap.h"
#include "engine/math/Vector2.h"

// Visitors for tests: one collects the visited names and field addresses, the other renders every
// field (nested records flattened as "outer.inner") to text.

struct FieldCollector {
  // Runs parallel to addresses: the same index means the same field.
  std::vector<std::string> names;
  // Point into the visited record, so they hold only while it lives in place; CollectFields takes
  // a reference for that reason.
  std::vector<const char*> addresses;

  template <class F>
  void operator()(const char* name, F& field) {
    names.emplace_back(name);
    addresses.push_back(reinterpret_cast<const char*>(&field));
  }
};

template <class R>
FieldCollector CollectFields(R& record) {
  FieldCollector c;
  record.Visit(c);
  return c;
}

// Tells nested records from plain fields: a type counts as a record when its Visit accepts a
// FieldCollector.
template <class T>
concept Visitable = requires(T& t, FieldCollector& c) {
  t.Visit(c);
};

template <class T>
struct IsVector : std::false_type {};
template <class T>
struct IsVector<std::vector<T>> : std::true_type {};
template <class T>
struct IsOrderedMap : std::false_type {};
template <class K, class V>
struct IsOrderedMap<engine::OrderedMap<K, V>> : std::true_type {};

using FieldTexts = std::map<std::string, std::string>;

struct FieldDumper {
  FieldTexts* out;
  std::string prefix;

  // The bool branch has to precede the integral one, since bool is an integral type and would come
  // out as 1 or 0. Vectors and ordered maps give only their size, so a changed element does not
  // show.
  template <class F>
  void operator()(const char* name, F& field) {
    const std::string key = prefix + name;
    if constexpr (Visitable<F>) {
      // Writes to the same map with a longer prefix: a field x inside pos becomes "pos.x", next to
      // the entry for "pos" itself.
      FieldDumper inner{out, key + "."};
      field.Visit(inner);
      (*out)[key] = "{record}";
    } else if constexpr (std::is_enum_v<F>) {
      (*out)[key] = std::to_string(static_cast<int>(field));
    } else if constexpr (std::is_same_v<F, bool>) {
      (*out)[key] = field ? "true" : "false";
    } else if constexpr (std::is_floating_point_v<F>) {
      char buf[32];
      // Seven significant digits hide float noise, so 0.1f reads as 0.1.
      std::snprintf(buf, sizeof buf, "%.7g", static_cast<double>(field));
      (*out)[key] = buf;
    } else if constexpr (std::is_integral_v<F>) {
      (*out)[key] = std::to_string(field);
    } else if constexpr (std::is_same_v<F, std::string>) {
      (*out)[key] = field;
    } else if constexpr (IsVector<F>::value) {
      (*out)[key] = "[" + std::to_string(field.size()) + "]";
    } else if constexpr (IsOrderedMap<F>::value) {
      (*out)[key] = "{" + std::to_string(field.size()) + "}";
    } else if constexpr (std::is_same_v<F, engine::Vector2>) {
      (*out)[key] = "(" + std::to_string(field.x) + "," + std::to_string(field.y) + ")";
    } else {
      // The condition depends on F, so it fails only when a field of an unhandled type is actually
      // dumped.
      static_assert(!sizeof(F), "field type not rendered");
    }
  }
};

// Taken by value, so a temporary or a const record can be passed even though Visit may need a
// mutable one.
template <class R>
FieldTexts DumpFields(R record) {
  FieldTexts out;
  FieldDumper d{&out, ""};
  record.Visit(d);
  return out;
}
