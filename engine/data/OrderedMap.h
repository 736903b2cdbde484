#pragma once
#include <cstddef>
#include <stdexcept>
#include <utility>
#include <vector>

namespace engine {

// A dictionary that keeps insertion order: iteration, and therefore JSON output, follows the order
// in which keys were first added. Keys need only ==; lookups are linear, which suits content
// tables.
template <class K, class V>
class OrderedMap {
 public:
  using value_type = std::pair<K, V>;
  using iterator = typename std::vector<value_type>::iterator;
  using const_iterator = typename std::vector<value_type>::const_iterator;

  iterator begin() { return items_.begin(); }
  iterator end() { return items_.end(); }
  const_iterator begin() const { return items_.begin(); }
  const_iterator end() const { return items_.end(); }
  std::size_t size() const { return items_.size(); }

  iterator find(const K& key) {
    for (auto it = items_.begin(); it != items_.end(); ++it)
      if (it->first == key) return it;
    return items_.end();
  }
  const_iterator find(const K& key) const {
    for (auto it = items_.begin(); it != items_.end(); ++it)
      if (it->first == key) return it;
    return items_.end();
  }
  bool contains(const K& key) const { return find(key) != items_.end(); }

  V& at(const K& key) {
    auto it = find(key);
    if (it == items_.end()) throw std::out_of_range("OrderedMap::at: missing key");
    return it->second;
  }
  const V& at(const K& key) const {
    auto it = find(key);
    if (it == items_.end()) throw std::out_of_range("OrderedMap::at: missing key");
    return it->second;
  }

  // Inserts a default value for a missing key, like std::map.
  V& operator[](const K& key) {
    auto it = find(key);
    if (it != items_.end()) return it->second;
    items_.emplace_back(key, V{});
    return items_.back().second;
  }

  // A new key goes last; an existing key keeps its place and takes the value.
  std::pair<iterator, bool> insert_or_assign(const K& key, V value) {
    auto it = find(key);
    if (it != items_.end()) {
      it->second = std::move(value);
      return {it, false};
    }
    items_.emplace_back(key, std::move(value));
    return {items_.end() - 1, true};
  }

  // Returns the number of entries removed (0 or 1); the others keep their order.
  std::size_t erase(const K& key) {
    auto it = find(key);
    if (it == items_.end()) return 0;
    items_.erase(it);
    return 1;
  }

  bool operator==(const OrderedMap&) const = default;

 private:
  std::vector<value_type> items_;
};

}  // namespace engine
