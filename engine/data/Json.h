#pragma once
#include <cmath>
#include <concepts>
#include <cstdint>
#include <limits>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <unordered_set>
#include <utility>
#include <vector>

#include "engine/data/Visit.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/math/Vector3Int.h"

namespace engine {

using ordered_json = nlohmann::ordered_json;

// JSON of records, through their field visitor (see Visit.h).
//
// Writing: an object with one member per visited field, in visit order; enums as integers; Vector2 as
// {"x","y"}, Vector3/Vector3Int as {"x","y","z"}; floats as the shortest text that reads back as the same
// float (1.0f as "1.0", 0.1f as "0.1"); maps as objects (integer keys as decimal text); null for an empty
// optional or pointer. NaN and infinities have no JSON form and are written as null.
//
// Reading fills an existing value. Absent members keep the field's value, unknown members are ignored.
// A member of the wrong type (or out of the field's range) keeps the field's value and logs one line that
// names the field; reading goes on with the rest and the result is false. An integer may be read into a
// float; a number with a fraction is never read into an integer. Enums take any integer of their
// underlying type. Vectors and maps are replaced whole by what the JSON holds (an unreadable element or
// entry keeps its default / is skipped); std::array elements are filled in place, and a length mismatch
// reads what fits and reports false. A present pointer or optional is filled in place; an empty one gets
// a default value first.
template <class T>
ordered_json ToJson(const T& value);
template <class T>
bool FromJson(const ordered_json& json, T& value);

// Text form; pretty uses two-space indentation. Invalid UTF-8 in strings is replaced, never thrown.
std::string JsonDump(const ordered_json& json, bool pretty);
// The deepest nesting of arrays and objects read. The game's own files stay far below it; deeper
// text is refused before any tree is built (copying or freeing such a tree recurses once a level).
inline constexpr int kMaxJsonDepth = 128;
// Never throws: a parse error, or nesting beyond kMaxJsonDepth, logs a line and gives nullopt.
// Every JSON the game reads goes through here.
std::optional<ordered_json> JsonParse(std::string_view text);
// A JSON number as a float, saturated at the float range (a plain cast of a larger double is
// undefined); 0 for anything that is not a number.
float JsonToFloat(const ordered_json& j);
// The deepest nesting in the text, counting brackets outside strings (malformed text included).
int JsonDepth(std::string_view text);

template <class T>
std::string ToJsonText(const T& value, bool pretty = true) {
  return JsonDump(ToJson(value), pretty);
}
template <class T>
bool FromJsonText(std::string_view text, T& value) {
  auto json = JsonParse(text);
  return json && FromJson(*json, value);
}

namespace json_detail {

// Only argument-dependent lookup may find the hooks; these hide any outer declarations.
void JsonWrite();
void JsonRead();

template <class T>
concept HasJsonHooks = requires(ordered_json& out, const ordered_json& in, const T& c, T& m) {
  JsonWrite(out, c);
  { JsonRead(in, m) } -> std::convertible_to<bool>;
};

// What an optional or a pointer holds.
template <class T> struct Inner { using type = std::remove_cv_t<typename T::element_type>; };
template <class T> struct Inner<std::optional<T>> { using type = T; };
// A shared pointer to a value nothing may change: copies share it.
template <class T> struct IsSharedConst : std::false_type {};
template <class E> struct IsSharedConst<std::shared_ptr<const E>> : std::true_type {};

// Where the reader is, for log lines ("PlayerBuff[3].arg1").
struct ReadContext {
  std::string path;
  bool Wrong(std::string_view expected, const ordered_json& got);  // logs, returns false
  bool Problem(std::string_view what);                             // logs, returns false
};

class PathScope {
 public:
  PathScope(ReadContext& ctx, std::string_view name) : ctx_(ctx), size_(ctx.path.size()) {
    if (!ctx.path.empty()) ctx.path += '.';
    ctx.path += name;
  }
  PathScope(ReadContext& ctx, std::size_t index) : ctx_(ctx), size_(ctx.path.size()) {
    ctx.path += '[';
    ctx.path += std::to_string(index);
    ctx.path += ']';
  }
  ~PathScope() { ctx_.path.resize(size_); }
  PathScope(const PathScope&) = delete;
  PathScope& operator=(const PathScope&) = delete;

 private:
  ReadContext& ctx_;
  std::size_t size_;
};

ordered_json FloatToJson(float value);
// Strict decimal integer keys: optional '-', digits only, in range.
bool ParseIntKey(std::string_view text, std::int64_t& out);
bool ParseUIntKey(std::string_view text, std::uint64_t& out);
// Member of an object by name; starts looking at `cursor` (members usually come in visit order).
const ordered_json* FindMember(const ordered_json::object_t& object, std::string_view name, std::size_t& cursor);

template <class T>
ordered_json WriteValue(const T& value);
template <class T>
bool ReadValue(const ordered_json& json, T& value, ReadContext& ctx);

struct WriteVisitor {
  ordered_json& out;
  template <class T>
  void operator()(std::string_view name, T& field) {
    out[std::string(name)] = WriteValue(static_cast<const T&>(field));
  }
};

struct ReadVisitor {
  const ordered_json::object_t& object;
  ReadContext& ctx;
  std::size_t cursor = 0;
  bool ok = true;
  template <class T>
  void operator()(std::string_view name, T& field) {
    const ordered_json* member = FindMember(object, name, cursor);
    if (!member) return;
    PathScope scope(ctx, name);
    ok = ReadValue(*member, field, ctx) && ok;
  }
};

template <class K>
std::string KeyToString(const K& key) {
  if constexpr (std::is_same_v<K, std::string>) {
    return key;
  } else if constexpr (std::is_enum_v<K>) {
    return std::to_string(static_cast<std::underlying_type_t<K>>(key));
  } else {
    return std::to_string(key);
  }
}

template <class T>
constexpr bool IntegerFits(std::int64_t s) {
  if constexpr (std::is_signed_v<T>) {
    return s >= static_cast<std::int64_t>(std::numeric_limits<T>::min()) &&
           s <= static_cast<std::int64_t>(std::numeric_limits<T>::max());
  } else {
    return s >= 0 && static_cast<std::uint64_t>(s) <= static_cast<std::uint64_t>(std::numeric_limits<T>::max());
  }
}
template <class T>
constexpr bool IntegerFits(std::uint64_t u) {
  return u <= static_cast<std::uint64_t>(std::numeric_limits<T>::max());
}

template <class K>
bool KeyFromString(const std::string& text, K& key) {
  if constexpr (std::is_same_v<K, std::string>) {
    key = text;
    return true;
  } else if constexpr (std::is_enum_v<K>) {
    std::underlying_type_t<K> u{};
    if (!KeyFromString(text, u)) return false;
    key = static_cast<K>(u);
    return true;
  } else if constexpr (std::is_signed_v<K>) {
    std::int64_t s = 0;
    if (!ParseIntKey(text, s) || !IntegerFits<K>(s)) return false;
    key = static_cast<K>(s);
    return true;
  } else {
    std::uint64_t u = 0;
    if (!ParseUIntKey(text, u) || !IntegerFits<K>(u)) return false;
    key = static_cast<K>(u);
    return true;
  }
}

// Whether the JSON has the shape a value of T is read from (used before creating an empty optional's or
// pointer's value, so that a wrong member does not leave a default value behind).
template <class T>
bool KindMatches(const ordered_json& j) {
  if constexpr (HasJsonHooks<T>) {
    return true;
  } else if constexpr (Visitable<T> || std::is_same_v<T, Vector2> || std::is_same_v<T, Vector3> ||
                       std::is_same_v<T, Vector3Int> || detail::IsStdMap<T>::value ||
                       detail::IsOrderedMap<T>::value) {
    return j.is_object();
  } else if constexpr (std::is_same_v<T, bool>) {
    return j.is_boolean();
  } else if constexpr (std::is_integral_v<T> || std::is_enum_v<T>) {
    return j.is_number_integer();
  } else if constexpr (std::is_floating_point_v<T>) {
    return j.is_number();
  } else if constexpr (std::is_same_v<T, std::string>) {
    return j.is_string();
  } else if constexpr (detail::IsVector<T>::value || detail::IsStdArray<T>::value) {
    return j.is_array();
  } else if constexpr (detail::IsOptional<T>::value || detail::IsUniquePtr<T>::value ||
                       detail::IsSharedPtr<T>::value) {
    return j.is_null() || KindMatches<typename Inner<T>::type>(j);
  } else {
    return true;
  }
}

template <class T>
ordered_json WriteValue(const T& value) {
  if constexpr (HasJsonHooks<T>) {
    ordered_json out;
    JsonWrite(out, value);
    return out;
  } else if constexpr (Visitable<T>) {
    ordered_json out = ordered_json::object();
    WriteVisitor w{out};
    VisitFields(value, w);
    return out;
  } else if constexpr (std::is_same_v<T, bool>) {
    return ordered_json(value);
  } else if constexpr (std::is_integral_v<T>) {
    if constexpr (std::is_signed_v<T>) {
      return ordered_json(static_cast<std::int64_t>(value));
    } else {
      return ordered_json(static_cast<std::uint64_t>(value));
    }
  } else if constexpr (std::is_same_v<T, float>) {
    return FloatToJson(value);
  } else if constexpr (std::is_same_v<T, double>) {
    return ordered_json(value);
  } else if constexpr (std::is_same_v<T, std::string>) {
    return ordered_json(value);
  } else if constexpr (std::is_enum_v<T>) {
    return WriteValue(static_cast<std::underlying_type_t<T>>(value));
  } else if constexpr (std::is_same_v<T, Vector2>) {
    ordered_json out = ordered_json::object();
    out["x"] = FloatToJson(value.x);
    out["y"] = FloatToJson(value.y);
    return out;
  } else if constexpr (std::is_same_v<T, Vector3>) {
    ordered_json out = ordered_json::object();
    out["x"] = FloatToJson(value.x);
    out["y"] = FloatToJson(value.y);
    out["z"] = FloatToJson(value.z);
    return out;
  } else if constexpr (std::is_same_v<T, Vector3Int>) {
    ordered_json out = ordered_json::object();
    out["x"] = value.x;
    out["y"] = value.y;
    out["z"] = value.z;
    return out;
  } else if constexpr (detail::IsVector<T>::value || detail::IsStdArray<T>::value) {
    ordered_json out = ordered_json::array();
    for (const auto& e : value) out.push_back(WriteValue(static_cast<const typename T::value_type&>(e)));
    return out;
  } else if constexpr (detail::IsStdMap<T>::value || detail::IsOrderedMap<T>::value) {
    if constexpr (OrderedMapKey<typename T::key_type>) {
      ordered_json out = ordered_json::object();
      for (const auto& [k, v] : value) out[KeyToString(k)] = WriteValue(v);
      return out;
    } else {
      ordered_json out = ordered_json::array();
      for (const auto& [k, v] : value) {
        ordered_json pair = ordered_json::object();
        pair["key"] = WriteValue(k);
        pair["value"] = WriteValue(v);
        out.push_back(std::move(pair));
      }
      return out;
    }
  } else if constexpr (detail::IsOptional<T>::value || detail::IsUniquePtr<T>::value ||
                       detail::IsSharedPtr<T>::value) {
    return value ? WriteValue(*value) : ordered_json(nullptr);
  } else if constexpr (detail::IsUnorderedMap<T>::value) {
    static_assert(detail::kAlwaysFalse<T>, "std::unordered_map has no stable order; use engine::OrderedMap");
  } else {
    static_assert(detail::kAlwaysFalse<T>, "type has no JSON form: give it a Visit member or JSON hooks");
  }
}

// An integer, enum or bool read without a line; false (value untouched) where ReadValue would log.
template <class T>
bool ReadIntegerQuietly(const ordered_json& j, T& value) {
  if constexpr (std::is_same_v<T, bool>) {
    if (!j.is_boolean()) return false;
    value = j.get<bool>();
    return true;
  } else if constexpr (std::is_enum_v<T>) {
    std::underlying_type_t<T> u{};
    if (!ReadIntegerQuietly(j, u)) return false;
    value = static_cast<T>(u);
    return true;
  } else {
    if (j.is_number_unsigned()) {
      const auto u = j.get<std::uint64_t>();
      if (!IntegerFits<T>(u)) return false;
      value = static_cast<T>(u);
      return true;
    }
    if (!j.is_number_integer()) return false;
    const auto v = j.get<std::int64_t>();
    if (!IntegerFits<T>(v)) return false;
    value = static_cast<T>(v);
    return true;
  }
}

template <class T>
bool ReadInteger(const ordered_json& j, T& value, ReadContext& ctx) {
  if (!j.is_number_integer()) return ctx.Wrong("an integer", j);
  if (!ReadIntegerQuietly(j, value)) return ctx.Problem("is out of range");
  return true;
}

template <class T>
bool ReadMember(const ordered_json& object, std::string_view name, T& field, ReadContext& ctx) {
  std::size_t cursor = 0;
  const ordered_json* member = FindMember(object.get_ref<const ordered_json::object_t&>(), name, cursor);
  if (!member) return true;
  PathScope scope(ctx, name);
  return ReadValue(*member, field, ctx);
}

template <class T>
bool ReadValue(const ordered_json& j, T& value, ReadContext& ctx) {
  if constexpr (HasJsonHooks<T>) {
    if (!static_cast<bool>(JsonRead(j, value))) return ctx.Problem("could not be read");
    return true;
  } else if constexpr (Visitable<T>) {
    if (!j.is_object()) return ctx.Wrong("an object", j);
    ReadVisitor r{j.get_ref<const ordered_json::object_t&>(), ctx};
    value.Visit(r);
    return r.ok;
  } else if constexpr (std::is_same_v<T, bool>) {
    if (!j.is_boolean()) return ctx.Wrong("true or false", j);
    value = j.get<bool>();
    return true;
  } else if constexpr (std::is_integral_v<T>) {
    return ReadInteger(j, value, ctx);
  } else if constexpr (std::is_same_v<T, float>) {
    if (!j.is_number()) return ctx.Wrong("a number", j);
    double d = j.get<double>();
    // Beyond this a float would be infinite.
    if (std::fabs(d) >= 0x1.ffffffp127) return ctx.Problem("is out of range");
    value = static_cast<float>(d);
    return true;
  } else if constexpr (std::is_same_v<T, double>) {
    if (!j.is_number()) return ctx.Wrong("a number", j);
    value = j.get<double>();
    return true;
  } else if constexpr (std::is_same_v<T, std::string>) {
    if (!j.is_string()) return ctx.Wrong("a string", j);
    value = j.get_ref<const std::string&>();
    return true;
  } else if constexpr (std::is_enum_v<T>) {
    // Any integer of the underlying type is stored as is; the game checks the values it uses.
    std::underlying_type_t<T> u = static_cast<std::underlying_type_t<T>>(value);
    if (!ReadValue(j, u, ctx)) return false;
    value = static_cast<T>(u);
    return true;
  } else if constexpr (std::is_same_v<T, Vector2> || std::is_same_v<T, Vector3>) {
    if (!j.is_object()) return ctx.Wrong("an object with x and y", j);
    bool ok = ReadMember(j, "x", value.x, ctx);
    ok = ReadMember(j, "y", value.y, ctx) && ok;
    if constexpr (std::is_same_v<T, Vector3>) ok = ReadMember(j, "z", value.z, ctx) && ok;
    return ok;
  } else if constexpr (std::is_same_v<T, Vector3Int>) {
    if (!j.is_object()) return ctx.Wrong("an object with x, y and z", j);
    bool ok = ReadMember(j, "x", value.x, ctx);
    ok = ReadMember(j, "y", value.y, ctx) && ok;
    return ReadMember(j, "z", value.z, ctx) && ok;
  } else if constexpr (detail::IsVector<T>::value) {
    using E = typename T::value_type;
    if (!j.is_array()) return ctx.Wrong("an array", j);
    T out;
    out.reserve(j.size());
    bool ok = true;
    for (std::size_t i = 0; i < j.size(); ++i) {
      // Plain numbers go without a path, which is only needed for a line (lists may be long).
      if constexpr ((std::is_integral_v<E> || std::is_enum_v<E>) && !HasJsonHooks<E>) {
        E e{};
        if (ReadIntegerQuietly(j[i], e)) {
          out.push_back(e);
          continue;
        }
      }
      // Read in place: with the reserve above, element addresses stay put (template references
      // are resolved through them after the read).
      PathScope scope(ctx, i);
      if constexpr (std::is_same_v<E, bool>) {
        bool b{};
        ok = ReadValue(j[i], b, ctx) && ok;
        out.push_back(b);
      } else {
        out.emplace_back();
        ok = ReadValue(j[i], out.back(), ctx) && ok;
      }
    }
    value = std::move(out);
    return ok;
  } else if constexpr (detail::IsStdArray<T>::value) {
    if (!j.is_array()) return ctx.Wrong("an array", j);
    bool ok = true;
    if (j.size() != value.size())
      ok = ctx.Problem("has " + std::to_string(j.size()) + " elements, expected " + std::to_string(value.size()));
    for (std::size_t i = 0; i < j.size() && i < value.size(); ++i) {
      PathScope scope(ctx, i);
      ok = ReadValue(j[i], value[i], ctx) && ok;
    }
    return ok;
  } else if constexpr (detail::IsStdMap<T>::value || detail::IsOrderedMap<T>::value) {
    using K = typename T::key_type;
    using V = typename T::mapped_type;
    constexpr bool kObjectForm = OrderedMapKey<K>;
    if constexpr (kObjectForm) {
      if (!j.is_object()) return ctx.Wrong("an object", j);
    } else {
      if (!j.is_array()) return ctx.Wrong("an array of key/value pairs", j);
    }
    // All keys first, then each value read where it is kept: template references are resolved
    // through the values' addresses after the read, and a growing OrderedMap moves its entries.
    // A repeated key keeps its first place and takes its last value (earlier ones are not read).
    T out;
    bool ok = true;
    std::vector<std::optional<K>> keys;
    keys.reserve(j.size());
    std::size_t i = 0;
    for (const auto& [text, member] : j.items()) {
      keys.emplace_back();
      if constexpr (kObjectForm) {
        PathScope scope(ctx, text);
        K key{};
        if (!KeyFromString(text, key)) {
          ok = ctx.Problem("is not a valid key; entry skipped");
        } else {
          keys.back() = key;
        }
      } else {
        PathScope scope(ctx, i);
        K key{};
        if (!member.is_object() || !member.contains("key") || !member.contains("value")) {
          ok = ctx.Problem("is not a key/value pair; entry skipped");
        } else if (!ReadValue(member["key"], key, ctx)) {
          ok = false;
        } else {
          keys.back() = key;
        }
      }
      if (keys.back()) out[*keys.back()];
      ++i;
    }
    std::vector<bool> last(keys.size(), false);
    std::unordered_set<const V*> seen;
    for (std::size_t k = keys.size(); k-- > 0;)
      if (keys[k]) last[k] = seen.insert(&out.find(*keys[k])->second).second;
    i = 0;
    for (const auto& [text, member] : j.items()) {
      if (last[i]) {
        V& at = out.find(*keys[i])->second;
        if constexpr (kObjectForm) {
          PathScope scope(ctx, text);
          ok = ReadValue(member, at, ctx) && ok;
        } else {
          PathScope scope(ctx, i);
          ok = ReadValue(member["value"], at, ctx) && ok;
        }
      }
      ++i;
    }
    value = std::move(out);
    return ok;
  } else if constexpr (IsSharedConst<T>::value) {
    // Copies may share the value, so a read makes a new one (from the old one, for what it keeps).
    using E = typename Inner<T>::type;
    if (j.is_null()) {
      value.reset();
      return true;
    }
    if (!value && !KindMatches<E>(j)) {
      E probe{};
      return ReadValue(j, probe, ctx);  // logs; stays empty
    }
    auto fresh = value ? std::make_shared<E>(*value) : std::make_shared<E>();
    const bool ok = ReadValue(j, *fresh, ctx);
    if (!ok && HasJsonHooks<E> && !value) return ok;
    value = std::move(fresh);
    return ok;
  } else if constexpr (detail::IsOptional<T>::value || detail::IsUniquePtr<T>::value ||
                       detail::IsSharedPtr<T>::value) {
    using E = typename Inner<T>::type;
    if (j.is_null()) {
      value.reset();
      return true;
    }
    if (!value) {
      if (!KindMatches<E>(j)) {
        E probe{};
        return ReadValue(j, probe, ctx);  // logs; stays empty
      }
      if constexpr (detail::IsOptional<T>::value) {
        value.emplace();
      } else if constexpr (detail::IsUniquePtr<T>::value) {
        value = std::make_unique<E>();
      } else {
        value = std::make_shared<E>();
      }
      bool ok = ReadValue(j, *value, ctx);
      if (!ok && HasJsonHooks<E>) value.reset();
      return ok;
    }
    return ReadValue(j, *value, ctx);
  } else if constexpr (detail::IsUnorderedMap<T>::value) {
    static_assert(detail::kAlwaysFalse<T>, "std::unordered_map has no stable order; use engine::OrderedMap");
  } else {
    static_assert(detail::kAlwaysFalse<T>, "type has no JSON form: give it a Visit member or JSON hooks");
  }
}

}  // namespace json_detail

template <class T>
ordered_json ToJson(const T& value) {
  return json_detail::WriteValue(value);
}

template <class T>
bool FromJson(const ordered_json& json, T& value) {
  json_detail::ReadContext ctx;
  return json_detail::ReadValue(json, value, ctx);
}

}  // namespace engine
