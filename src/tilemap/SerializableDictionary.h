#pragma once
#include <algorithm>
#include <cstddef>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/data/Json.h"
#include "tilemap/Log.h"

namespace tilemap {

// A dictionary kept in insertion order (the order is behaviour: maps list their tiles in it),
// with a hash index beside it for lookups. Keys and Values mirror it for the record serializer.
template <class K, class V, class Hash = std::hash<K>>
class SerializableDictionary {
 public:
  using value_type = std::pair<K, V>;
  using const_iterator = typename std::vector<value_type>::const_iterator;
  using iterator = typename std::vector<value_type>::iterator;

  std::vector<K> Keys;
  std::vector<V> Values;

  std::size_t Count() const { return entries_.size(); }
  void Clear() {
    entries_.clear();
    index_.clear();
  }

  // A key already present is refused with a log line and keeps its value.
  bool Add(const K& key, V value) {
    if (index_.contains(key)) {
      Log::E("SerializableDictionary: key already present");
      return false;
    }
    index_.emplace(key, entries_.size());
    entries_.emplace_back(key, std::move(value));
    return true;
  }

  bool Remove(const K& key) {
    auto it = index_.find(key);
    if (it == index_.end()) return false;
    const std::size_t at = it->second;
    index_.erase(it);
    entries_.erase(entries_.begin() + static_cast<std::ptrdiff_t>(at));
    for (auto& [k, i] : index_)
      if (i > at) --i;
    return true;
  }

  bool ContainsKey(const K& key) const { return index_.contains(key); }

  // Inserts or replaces; a replaced key keeps its place.
  void Set(const K& key, V value) {
    auto it = index_.find(key);
    if (it != index_.end()) {
      entries_[it->second].second = std::move(value);
      return;
    }
    index_.emplace(key, entries_.size());
    entries_.emplace_back(key, std::move(value));
  }

  // The value, or V's default (none) for a missing key.
  V Get(const K& key) const {
    const V* v = Find(key);
    return v ? *v : V{};
  }
  V TryGetOrDefault(const K& key) const { return Get(key); }

  const V* Find(const K& key) const {
    auto it = index_.find(key);
    return it == index_.end() ? nullptr : &entries_[it->second].second;
  }
  V* Find(const K& key) {
    auto it = index_.find(key);
    return it == index_.end() ? nullptr : &entries_[it->second].second;
  }

  const_iterator begin() const { return entries_.begin(); }
  const_iterator end() const { return entries_.end(); }
  iterator begin() { return entries_.begin(); }
  iterator end() { return entries_.end(); }

  // Before a write: mirror the pairs into Keys and Values in the dictionary's order.
  void BeforeWrite() {
    Keys.clear();
    Values.clear();
    Keys.reserve(entries_.size());
    Values.reserve(entries_.size());
    for (const auto& [k, v] : entries_) {
      Keys.push_back(k);
      Values.push_back(v);
    }
  }

  // After a read: rebuild from Keys and Values. Unequal lists use the pairs they share; a key met
  // twice keeps its first place and takes the later value. Both are logged.
  void AfterRead() {
    Clear();
    if (Keys.size() != Values.size())
      Log::E("SerializableDictionary: " + std::to_string(Keys.size()) + " keys but " +
             std::to_string(Values.size()) + " values");
    const std::size_t n = std::min(Keys.size(), Values.size());
    bool duplicate = false;
    for (std::size_t i = 0; i < n; ++i) {
      duplicate = duplicate || ContainsKey(Keys[i]);
      Set(Keys[i], Values[i]);
    }
    if (duplicate) Log::E("SerializableDictionary: a key is listed twice; the later value is kept");
  }

  template <class Visitor>
  void Visit(Visitor& v) {
    v("Keys", Keys);
    v("Values", Values);
  }

  // JSON goes through the mirror lists: {"Keys": [...], "Values": [...]}, filled by BeforeWrite
  // and turned back into the dictionary by AfterRead. A list that does not read whole leaves the
  // dictionary as it was and gives false.
  friend void JsonWrite(engine::ordered_json& out, const SerializableDictionary& d) {
    SerializableDictionary mirror = d;
    mirror.BeforeWrite();
    out = engine::ordered_json::object();
    out["Keys"] = engine::ToJson(mirror.Keys);
    out["Values"] = engine::ToJson(mirror.Values);
  }
  friend bool JsonRead(const engine::ordered_json& in, SerializableDictionary& d) {
    if (!in.is_object()) return false;
    const bool hasKeys = in.contains("Keys"), hasValues = in.contains("Values");
    if (!hasKeys && !hasValues) return true;
    std::vector<K> keys;
    std::vector<V> values;
    if (hasKeys && !engine::FromJson(in["Keys"], keys)) return false;
    if (hasValues && !engine::FromJson(in["Values"], values)) return false;
    d.Keys = std::move(keys);
    d.Values = std::move(values);
    d.AfterRead();
    return true;
  }

 private:
  std::vector<value_type> entries_;
  std::unordered_map<K, std::size_t, Hash> index_;
};

}  // namespace tilemap
