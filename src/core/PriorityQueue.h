#pragma once
#include <algorithm>
#include <cstdio>
#include <string>
#include <utility>
#include <vector>

#include "core/GameLog.h"
#include "engine/data/Format.h"

enum class PriorityQueueMode {
  less = 0,     // ascending: the smallest value is taken first
  greater = 1,  // descending: the largest value is taken first
};

// (item, value) pairs taken in order of value. Equal values keep their insertion order: a new node
// goes behind every node it does not strictly beat, and a NaN value, which beats nothing, goes
// last.
template <class T>
class PriorityQueue {
 public:
  class Node {
   public:
    Node(T data_, float val_) : data(std::move(data_)), val(val_) {}
    T data;
    float val;
  };

  explicit PriorityQueue(PriorityQueueMode mode) : _comparator(mode) {}

  void Push(T data, float val) {
    nodeList.emplace_back(std::move(data), val);
    if (nodeList.size() == 1) return;
    const std::size_t last = nodeList.size() - 1;
    for (std::size_t i = 0; i < last; ++i) {
      const float v = nodeList[i].val;
      const bool before = _comparator == PriorityQueueMode::less ? v > val : v < val;
      if (before) {
        std::rotate(nodeList.begin() + static_cast<std::ptrdiff_t>(i),
                    nodeList.begin() + static_cast<std::ptrdiff_t>(last), nodeList.end());
        return;
      }
    }
  }

  // The first node's data, removed; the default of T when empty.
  T Out() {
    if (nodeList.empty()) return T{};
    T data = std::move(nodeList.front().data);
    nodeList.erase(nodeList.begin());
    return data;
  }

  int Count() const { return static_cast<int>(nodeList.size()); }
  // Empties the queue and keeps its room, for a queue filled again and again.
  void Clear() { nodeList.clear(); }

  // One debug line: every value in queue order, each followed by "/".
  void Show() const {
    std::string line;
    for (const Node& node : nodeList) {
      line += engine::Format::General(node.val);
      line += '/';
    }
    GameLog(line);
  }

 private:
  std::vector<Node> nodeList;
  PriorityQueueMode _comparator;
};
