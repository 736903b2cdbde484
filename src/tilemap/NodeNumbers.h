#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

#include "tilemap/SearchGraph.h"

namespace tilemap {

// Numbers nodes in the order they are met (by a search over a graph seen through the interfaces
// alone, or a map's tiles in the map's order), through an open-addressing index whose slots carry
// the numbering's generation: Clear bumps it, so every old slot reads as empty without being
// touched.
class NodeNumbers {
 public:
  std::vector<INode*> nodes;

  void Clear() {
    nodes.clear();
    if (++generation_ == 0) {
      // Wrapped: stamps of long-gone searches could match again.
      for (Slot& s : slots_) s.generation = 0;
      generation_ = 1;
    }
  }

  int Find(const INode* node) const {
    if (slots_.empty()) return -1;
    for (std::size_t i = Hash(node);; i = (i + 1) & mask_) {
      const Slot& s = slots_[i];
      if (s.generation != generation_) return -1;
      if (s.node == node) return s.number;
    }
  }

  int Number(INode* node) {
    const int known = Find(node);
    if (known >= 0) return known;
    const int id = static_cast<int>(nodes.size());
    nodes.push_back(node);
    if (nodes.size() * 2 > slots_.size()) {
      Grow();
    } else {
      Insert(node, id);
    }
    return id;
  }

 private:
  struct Slot {
    const INode* node = nullptr;
    std::uint32_t generation = 0;
    int number = -1;
  };

  std::size_t Hash(const INode* node) const {
    const auto bits = static_cast<std::uint64_t>(reinterpret_cast<std::uintptr_t>(node));
    return static_cast<std::size_t>((bits * 0x9E3779B97F4A7C15ull) >> shift_);
  }

  void Insert(const INode* node, int id) {
    std::size_t i = Hash(node);
    while (slots_[i].generation == generation_) i = (i + 1) & mask_;
    slots_[i] = {node, generation_, id};
  }

  // Doubles the index and files this numbering's nodes again (old generations are dropped).
  void Grow() {
    std::size_t size = slots_.empty() ? 128 : slots_.size() * 2;
    while (nodes.size() * 2 > size) size *= 2;
    slots_.assign(size, Slot{});
    mask_ = size - 1;
    int bits = 0;
    while ((std::size_t{1} << bits) < size) ++bits;
    shift_ = 64 - bits;
    for (std::size_t id = 0; id < nodes.size(); ++id) Insert(nodes[id], static_cast<int>(id));
  }

  std::vector<Slot> slots_;
  std::size_t mask_ = 0;
  int shift_ = 64;
  std::uint32_t generation_ = 1;
};

}  // namespace tilemap
