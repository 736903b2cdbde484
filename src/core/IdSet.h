#pragma once
#include <algorithm>
#include <cstddef>
#include <unordered_set>
#include <vector>

// A set of ids that remembers the order they were first added in, so the unlock lists written
// back to the global progress come out the same on every run.
class IdSet {
 public:
  // False when the id was already there.
  bool Add(int id) {
    if (!index_.insert(id).second) return false;
    order_.push_back(id);
    return true;
  }
  bool Contains(int id) const { return index_.count(id) != 0; }
  void Clear() {
    order_.clear();
    index_.clear();
  }
  std::size_t size() const { return order_.size(); }
  bool empty() const { return order_.empty(); }
  std::vector<int>::const_iterator begin() const { return order_.begin(); }
  std::vector<int>::const_iterator end() const { return order_.end(); }
  const std::vector<int>& Ids() const { return order_; }

 private:
  std::vector<int> order_;
  std::unordered_set<int> index_;
};
