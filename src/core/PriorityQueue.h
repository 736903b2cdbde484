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
    // Taken nodes go before the list grows again.
    if (head_ > 0) {
      nodeList.erase(nodeList.begin(), nodeList.begin() + static_cast<std::ptrdiff_t>(head_));
      head_ = 0;
    }
    std::size_t i = 0;
    for (const std::size_t end = nodeList.size(); i < end; ++i) {
      const float v = nodeList[i].val;
      if (_comparator == PriorityQueueMode::less ? v > val : v < val) break;
    }
    nodeList.emplace(nodeList.begin() + static_cast<std::ptrdiff_t>(i), std::move(data), val);
  }

  // The first node's data, removed; the default of T when empty.
  T Out() {
    if (head_ == nodeList.size()) return T{};
    T data = std::move(nodeList[head_].data);
    // Taken nodes stay behind the head until the queue empties: no shift per node.
    if (++head_ == nodeList.size()) Clear();
    return data;
  }

  int Count() const { return static_cast<int>(nodeList.size() - head_); }
  // Empties the queue and keeps its room, for a queue filled again and again.
  void Clear() {
    nodeList.clear();
    head_ = 0;
  }

  // One debug line: every value in queue order, each followed by "/".
  void Show() const {
    std::string line;
    for (std::size_t i = head_; i < nodeList.size(); ++i) {
      line += engine::Format::General(nodeList[i].val);
      line += '/';
    }
    GameLog(line);
  }

 private:
  std::vector<Node> nodeList;  // the queue from head_ on
  std::size_t head_ = 0;
  PriorityQueueMode _comparator;
};
