/*
 * Turns a value into bytes and back by picking a branch for its static type at compile time and
 * recursing through lists, dictionaries and records. Serialize writes the header, then Write
 * appends a tag and a payload for each value. Deserialize checks the header, lets Read walk the
 * same shape, and then checks that nothing is left over. Records take part through their Visit
 * method, which is run once to count the fields and once to transfer them. The branches of Write
 * and Read must stay mirror images, since both sides rely on the same order and widths.
 */
#pragma once
#include <concepts>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/math/Vector3Int.h"
#include "tilemap/Log.h"
#include "tilemap/SerializableDictionary.h"

namespace tilemap {

// A plain-data binary format: typed values, length-checked, behind a magic and a version.
// It only reads back the types the target describes (numbers, strings, vectors, lists,
// dictionaries and records with a field visitor); it never creates a type named by the input.
// A malformed or truncated input is refused with a log line and leaves the target untouched.
namespace BinarySerializer {

inline constexpr std::uint16_t Version = 1;

// These numbers are stored in the data, so changing one makes existing bytes unreadable; a new
// kind needs an unused number.
enum class ValueTag : std::uint8_t {
  Bool = 1, Int32 = 2, Int64 = 3, Float = 4, Double = 5, String = 6,
  List = 7, Record = 8, Dictionary = 9, Vector2 = 10, Vector3 = 11, Vector3Int = 12, Enum = 13,
};

// An append-only buffer: values go out in call order, with no padding or alignment between them.
class Writer {
 public:
  std::vector<std::uint8_t> bytes;
  void U8(std::uint8_t v) { bytes.push_back(v); }
  void U16(std::uint16_t v);
  void U32(std::uint32_t v);
  void U64(std::uint64_t v);
  void F32(float v);
  void F64(double v);
  void Text(std::string_view s);
  void Tag(ValueTag t) { U8(static_cast<std::uint8_t>(t)); }
};

// A cursor over bytes it does not own, so the storage behind the span must outlive it. An error is
// sticky: after the first one, the typed reads return false.
class Reader {
 public:
  explicit Reader(std::span<const std::uint8_t> data) : data_(data) {}
  // The error text doubles as the state, so Fail must be given a non-empty message or the failure
  // goes unnoticed.
  bool ok() const { return error_.empty(); }
  const std::string& error() const { return error_; }
  // Cannot underflow, because Take never moves pos_ past the end.
  std::size_t remaining() const { return data_.size() - pos_; }
  void Fail(std::string message) {
    // The first reason is kept, since later failures tend to follow from it.
    if (error_.empty()) error_ = std::move(message);
  }

  bool U8(std::uint8_t& v);
  bool U16(std::uint16_t& v);
  bool U32(std::uint32_t& v);
  bool U64(std::uint64_t& v);
  bool F32(float& v);
  bool F64(double& v);
  bool Text(std::string& s);
  bool Expect(ValueTag t);
  // A count of items that each take at least one byte cannot exceed what is left.
  bool Count(std::uint32_t& n);

 private:
  bool Take(std::size_t n, const std::uint8_t*& p);
  std::span<const std::uint8_t> data_;
  std::size_t pos_ = 0;
  std::string error_;
};

namespace detail {

// Lets the branches of Write and Read recognise a vector of any element type at compile time;
// IsDict does the same for dictionaries.
template <class T>
struct IsVector : std::false_type {};
template <class E, class A>
struct IsVector<std::vector<E, A>> : std::true_type {};

template <class T>
struct IsDict : std::false_type {};
template <class K, class V, class H>
struct IsDict<SerializableDictionary<K, V, H>> : std::true_type {};

// Declared ahead because the field visitors call Write and Read, which in turn use the visitors.
// Argument-dependent lookup on Writer or Reader would not search detail, so these declarations
// must come before the visitors.
template <class T>
void Write(Writer& w, const T& value);
template <class T>
void Read(Reader& r, T& value);

// Counts the fields by the same Visit that later transfers them, so the count stored before a
// record matches what follows it.
struct FieldCounter {
  std::uint32_t count = 0;
  template <class F>
  void operator()(const char*, F&) { ++count; }
};

struct FieldWriter {
  Writer& w;
  template <class F>
  void operator()(const char* name, F& field) {
    // The name goes out as bare length-prefixed text without a String tag, which is why
    // FieldReader fetches it with Text and not with Read.
    w.Text(name);
    Write(w, field);
  }
};

struct FieldReader {
  Reader& r;
  template <class F>
  void operator()(const char* name, F& field) {
    std::string got;
    // Visit cannot be stopped halfway, so after an error the remaining fields pass through here
    // and do nothing.
    if (!r.ok() || !r.Text(got)) return;
    // Names must match in order: renaming or reordering fields in Visit makes stored records
    // unreadable.
    if (got != name) {
      r.Fail("field '" + got + "' where '" + name + "' was expected");
      return;
    }
    Read(r, field);
  }
};

// Each value is a tag byte and then its payload: the int32 5 becomes 02 05 00 00 00. A type that
// matches none of the listed kinds falls to the record branch and fails to compile unless it has a
// Visit method.
template <class T>
void Write(Writer& w, const T& value) {
  if constexpr (std::is_same_v<T, bool>) {
    w.Tag(ValueTag::Bool);
    w.U8(value ? 1 : 0);
  } else if constexpr (std::is_enum_v<T>) {
    w.Tag(ValueTag::Enum);
    // Widened to 64 bits with its sign, so one layout serves enums of different underlying types;
    // -1 goes out as eight FF bytes.
    w.U64(static_cast<std::uint64_t>(static_cast<std::int64_t>(value)));
  } else if constexpr (std::is_same_v<T, std::int32_t>) {
    w.Tag(ValueTag::Int32);
    w.U32(static_cast<std::uint32_t>(value));
  } else if constexpr (std::is_same_v<T, std::int64_t>) {
    w.Tag(ValueTag::Int64);
    w.U64(static_cast<std::uint64_t>(value));
  } else if constexpr (std::is_same_v<T, float>) {
    w.Tag(ValueTag::Float);
    w.F32(value);
  } else if constexpr (std::is_same_v<T, double>) {
    w.Tag(ValueTag::Double);
    w.F64(value);
  } else if constexpr (std::is_same_v<T, std::string>) {
    w.Tag(ValueTag::String);
    w.Text(value);
  } else if constexpr (std::is_same_v<T, engine::Vector2>) {
    w.Tag(ValueTag::Vector2);
    w.F32(value.x);
    w.F32(value.y);
  } else if constexpr (std::is_same_v<T, engine::Vector3>) {
    w.Tag(ValueTag::Vector3);
    w.F32(value.x);
    w.F32(value.y);
    w.F32(value.z);
  } else if constexpr (std::is_same_v<T, engine::Vector3Int>) {
    w.Tag(ValueTag::Vector3Int);
    w.U32(static_cast<std::uint32_t>(value.x));
    w.U32(static_cast<std::uint32_t>(value.y));
    w.U32(static_cast<std::uint32_t>(value.z));
  } else if constexpr (IsVector<T>::value) {
    w.Tag(ValueTag::List);
    w.U32(static_cast<std::uint32_t>(value.size()));
    for (const auto& e : value) Write(w, e);
  } else if constexpr (IsDict<T>::value) {
    // The live pairs, in order; the Keys/Values mirror is only for the record serializer.
    w.Tag(ValueTag::Dictionary);
    w.U32(static_cast<std::uint32_t>(value.Count()));
    for (const auto& [k, v] : value) {
      Write(w, k);
      Write(w, v);
    }
  } else {
    // Records: field names and values in declaration order. Visiting does not modify.
    T& record = const_cast<T&>(value);
    FieldCounter counter;
    record.Visit(counter);
    // For a record with one field named Id this gives 08, the count 01 00 00 00, the name as 02 00
    // 00 00 and two letters, then the tagged field value.
    w.Tag(ValueTag::Record);
    w.U32(counter.count);
    FieldWriter fw{w};
    record.Visit(fw);
  }
}

// Failure shows only in the Reader, not in a return value. A vector or record may be left half
// filled, so callers must check ok() before using the result; Deserialize does so by reading into
// a fresh value.
template <class T>
void Read(Reader& r, T& value) {
  if (!r.ok()) return;
  if constexpr (std::is_same_v<T, bool>) {
    std::uint8_t b = 0;
    if (!r.Expect(ValueTag::Bool) || !r.U8(b)) return;
    // Only 0 and 1 are ever written, so another byte means the data is damaged.
    if (b > 1) return r.Fail("bad bool");
    value = b == 1;
  } else if constexpr (std::is_enum_v<T>) {
    std::uint64_t raw = 0;
    if (!r.Expect(ValueTag::Enum) || !r.U64(raw)) return;
    using U = std::underlying_type_t<T>;
    const auto v = static_cast<std::int64_t>(raw);
    if (v < static_cast<std::int64_t>(std::numeric_limits<U>::min()) ||
        v > static_cast<std::int64_t>(std::numeric_limits<U>::max()))
      return r.Fail("enumeration value out of range");
    value = static_cast<T>(static_cast<U>(v));
  } else if constexpr (std::is_same_v<T, std::int32_t>) {
    std::uint32_t raw = 0;
    if (!r.Expect(ValueTag::Int32) || !r.U32(raw)) return;
    value = static_cast<std::int32_t>(raw);
  } else if constexpr (std::is_same_v<T, std::int64_t>) {
    std::uint64_t raw = 0;
    if (!r.Expect(ValueTag::Int64) || !r.U64(raw)) return;
    value = static_cast<std::int64_t>(raw);
  } else if constexpr (std::is_same_v<T, float>) {
    if (r.Expect(ValueTag::Float)) r.F32(value);
  } else if constexpr (std::is_same_v<T, double>) {
    if (r.Expect(ValueTag::Double)) r.F64(value);
  } else if constexpr (std::is_same_v<T, std::string>) {
    if (r.Expect(ValueTag::String)) r.Text(value);
  } else if constexpr (std::is_same_v<T, engine::Vector2>) {
    if (r.Expect(ValueTag::Vector2)) r.F32(value.x) && r.F32(value.y);
  } else if constexpr (std::is_same_v<T, engine::Vector3>) {
    if (r.Expect(ValueTag::Vector3)) r.F32(value.x) && r.F32(value.y) && r.F32(value.z);
  } else if constexpr (std::is_same_v<T, engine::Vector3Int>) {
    std::uint32_t x = 0, y = 0, z = 0;
    if (!r.Expect(ValueTag::Vector3Int) || !r.U32(x) || !r.U32(y) || !r.U32(z)) return;
    value = {static_cast<int>(x), static_cast<int>(y), static_cast<int>(z)};
  } else if constexpr (IsVector<T>::value) {
    std::uint32_t n = 0;
    if (!r.Expect(ValueTag::List) || !r.Count(n)) return;
    T list;
    // Count has already limited n to the bytes left, so a damaged count of four billion in a short
    // input fails there instead of reserving memory here.
    list.reserve(n);
    for (std::uint32_t i = 0; i < n && r.ok(); ++i) {
      typename T::value_type e{};
      Read(r, e);
      list.push_back(std::move(e));
    }
    // An element that failed may have been pushed half read; the local list is then dropped and
    // value stays as it was.
    if (r.ok()) value = std::move(list);
  } else if constexpr (IsDict<T>::value) {
    std::uint32_t n = 0;
    if (!r.Expect(ValueTag::Dictionary) || !r.Count(n)) return;
    T dict;
    for (std::uint32_t i = 0; i < n && r.ok(); ++i) {
      // The key is const inside the dictionary's pairs, so const is stripped to get a local that
      // can be read into.
      std::remove_cvref_t<decltype(dict.begin()->first)> k{};
      std::remove_cvref_t<decltype(dict.begin()->second)> v{};
      Read(r, k);
      Read(r, v);
      if (!r.ok()) break;
      // Checked before Add so that a repeated key is refused rather than reaching the dictionary.
      if (dict.ContainsKey(k)) {
        r.Fail("dictionary key listed twice");
        break;
      }
      dict.Add(k, std::move(v));
    }
    if (r.ok()) value = std::move(dict);
  } else {
    std::uint32_t n = 0;
    if (!r.Expect(ValueTag::Record) || !r.U32(n)) return;
    FieldCounter counter;
    value.Visit(counter);
    // The count must match exactly, which is why it is read with a plain U32 and needs no bound
    // from Count. Adding or removing a field therefore makes older records unreadable.
    if (n != counter.count) return r.Fail("record has " + std::to_string(n) + " fields, expected " +
                                          std::to_string(counter.count));
    FieldReader fr{r};
    value.Visit(fr);
  }
}

void WriteHeader(Writer& w);
bool ReadHeader(Reader& r);
void Refuse(const std::string& reason);

}  // namespace detail

template <class T>
std::vector<std::uint8_t> Serialize(const T& value) {
  Writer w;
  detail::WriteHeader(w);
  detail::Write(w, value);
  // The move is needed because bytes is a member, not a local variable; a plain return would copy
  // the buffer.
  return std::move(w.bytes);
}

// Reads into a fresh value and moves it into target only when the whole input was valid.
template <class T>
bool Deserialize(std::span<const std::uint8_t> bytes, T& target) {
  Reader r(bytes);
  T fresh{};
  if (detail::ReadHeader(r)) detail::Read(r, fresh);
  // Bytes left after a complete value mean the input does not fit the target type, so they are
  // refused too.
  if (r.ok() && r.remaining() != 0) r.Fail("trailing bytes");
  if (!r.ok()) {
    detail::Refuse(r.error());
    return false;
  }
  target = std::move(fresh);
  return true;
}

}  // namespace BinarySerializer
}  // namespace tilemap
