#pragma once
#include <utility>

#include "tilemap/SerializableDictionary.h"

namespace tilemap::DictionaryExtensions {

// The value under key, or the value type's default (none) when it is missing.
template <class Map, class Key>
typename Map::mapped_type TryGetOrDefault(const Map& dictionary, const Key& key) {
  auto it = dictionary.find(key);
  return it == dictionary.end() ? typename Map::mapped_type{} : it->second;
}

template <class K, class V, class H>
V TryGetOrDefault(const SerializableDictionary<K, V, H>& dictionary, const K& key) {
  return dictionary.Get(key);
}

// The value under key; a missing key is added with a default-made value first.
template <class Map, class Key>
typename Map::mapped_type& TryGetOrCreate(Map& dictionary, const Key& key) {
  auto it = dictionary.find(key);
  if (it == dictionary.end()) it = dictionary.emplace(key, typename Map::mapped_type{}).first;
  return it->second;
}

}  // namespace tilemap::DictionaryExtensions
