#pragma once
#include <cstddef>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <unordered_map>
#include <utility>
#include <vector>

namespace engine {

// Keys of maps that are written to JSON: integers (and enums) or strings.
template <class K>
concept OrderedMapKey = std::is_integral_v<K> || std::is_enum_v<K> || std::is_same_v<K, std::string>;

// A map that remembers insertion order, so that iteration (and the JSON written from it) is the same on
// every run. Entries live in a vector; a hash index finds them. Do not change keys through iterators.
// Any hashable key works in memory; JSON writes integer, enum and string keys as object members and
// other keys (vectors) as a list of {"key", "value"} pairs.
template <class K, class V>
class OrderedMap {
 public:
  using key_type = K;
  using mapped_type = V;
  using value_type = std::pair<K, V>;
  using iterator = typename std::vector<value_type>::iterator;
  using const_iterator = typename std::vector<value_type>::const_iterator;

  OrderedMap() = default;
  OrderedMap(std::initializer_list<value_type> init) {
    for (const auto& e : init) insert_or_assign(e.first, e.second);
  }

  iterator begin() { return entries_.begin(); }
  iterator end() { return entries_.end(); }
  const_iterator begin() const { return entries_.begin(); }
  const_iterator end() const { return entries_.end(); }

  std::size_t size() const { return entries_.size(); }
  bool empty() const { return entries_.empty(); }
  void clear() {
    entries_.clear();
    index_.clear();
  }

  iterator find(const K& key) {
    auto it = index_.find(key);
    return it == index_.end() ? entries_.end() : entries_.begin() + static_cast<std::ptrdiff_t>(it->second);
  }
  const_iterator find(const K& key) const {
    auto it = index_.find(key);
    return it == index_.end() ? entries_.end() : entries_.begin() + static_cast<std::ptrdiff_t>(it->second);
  }
  bool contains(const K& key) const { return index_.find(key) != index_.end(); }

  // Like std::map::at: throws std::out_of_range for a missing key. Use find or Get where absence is normal.
  V& at(const K& key) {
    auto it = index_.find(key);
    if (it == index_.end()) throw std::out_of_range("OrderedMap::at: missing key");
    return entries_[it->second].second;
  }
  const V& at(const K& key) const {
    auto it = index_.find(key);
    if (it == index_.end()) throw std::out_of_range("OrderedMap::at: missing key");
    return entries_[it->second].second;
  }
  // Null when the key is missing.
  V* Get(const K& key) {
    auto it = index_.find(key);
    return it == index_.end() ? nullptr : &entries_[it->second].second;
  }
  const V* Get(const K& key) const {
    auto it = index_.find(key);
    return it == index_.end() ? nullptr : &entries_[it->second].second;
  }

  // Inserts a default value at the end when the key is new.
  V& operator[](const K& key) {
    auto it = index_.find(key);
    if (it != index_.end()) return entries_[it->second].second;
    index_.emplace(key, entries_.size());
    entries_.emplace_back(key, V{});
    return entries_.back().second;
  }

  // A new key goes to the end; an existing key keeps its place. Returns true when the key was new.
  template <class M>
  bool insert_or_assign(const K& key, M&& value) {
    auto it = index_.find(key);
    if (it != index_.end()) {
      entries_[it->second].second = std::forward<M>(value);
      return false;
    }
    index_.emplace(key, entries_.size());
    entries_.emplace_back(key, std::forward<M>(value));
    return true;
  }

  // Keeps the order of the remaining entries. Returns the number of entries removed (0 or 1).
  std::size_t erase(const K& key) {
    auto it = index_.find(key);
    if (it == index_.end()) return 0;
    std::size_t pos = it->second;
    index_.erase(it);
    entries_.erase(entries_.begin() + static_cast<std::ptrdiff_t>(pos));
    for (std::size_t i = pos; i < entries_.size(); ++i) index_[entries_[i].first] = i;
    return 1;
  }

  bool operator==(const OrderedMap& o) const { return entries_ == o.entries_; }

 private:
  std::vector<value_type> entries_;
  std::unordered_map<K, std::size_t> index_;
};

}  // namespace engine
