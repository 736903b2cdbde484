#pragma once
#include <algorithm>
#include <cstddef>
#include <functional>
#include <utility>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/data/Log.h"

namespace engine {

// A free list of reusable objects (components) made by a callback. Get hands out a free object or
// makes one; Release takes one back, or destroys it when `maxSize` objects are already free.
// Objects destroyed elsewhere while free (a scene load) are skipped, never handed out.
// With `collectionCheck`, releasing an object that is already free is refused with a log line,
// so it is never handed out twice.
template <class T>
class ObjectPool {
 public:
  struct Callbacks {
    std::function<T*()> create;
    std::function<void(T*)> onGet;
    std::function<void(T*)> onRelease;
    std::function<void(T*)> onDestroy;
  };

  ObjectPool(Callbacks callbacks, bool collectionCheck, int defaultCapacity, int maxSize)
      : cb_(std::move(callbacks)), collectionCheck_(collectionCheck), maxSize_(std::max(maxSize, 0)) {
    free_.reserve(static_cast<std::size_t>(std::max(defaultCapacity, 0)));
  }

  T* Get() {
    T* item = nullptr;
    while (!item && !free_.empty()) {
      item = free_.back().get();
      free_.pop_back();
    }
    if (!item) {
      item = cb_.create ? cb_.create() : nullptr;
      if (!item) return nullptr;
      ++countAll_;
    }
    if (cb_.onGet) cb_.onGet(item);
    return item;
  }

  // False when the object was refused (null, or already free under the check) or destroyed.
  bool Release(T* item) {
    if (!item) return false;
    if (collectionCheck_ && IsFree(item)) {
      Log::Error("ObjectPool: an object released twice was refused");
      return false;
    }
    Prune();
    if (static_cast<int>(free_.size()) >= maxSize_) {
      if (cb_.onDestroy) cb_.onDestroy(item);
      --countAll_;
      return false;
    }
    if (cb_.onRelease) cb_.onRelease(item);
    free_.emplace_back(item);
    return true;
  }

  // Destroys every free object.
  void Clear() {
    for (auto& r : free_)
      if (T* item = r.get()) {
        if (cb_.onDestroy) cb_.onDestroy(item);
        --countAll_;
      }
    free_.clear();
  }

  int CountInactive() const {
    return static_cast<int>(std::count_if(free_.begin(), free_.end(), [](const Ref<T>& r) { return r.get(); }));
  }
  // Objects made and not destroyed through the pool.
  int CountAll() const { return countAll_; }
  std::size_t capacity() const { return free_.capacity(); }
  bool IsFree(const T* item) const {
    return std::any_of(free_.begin(), free_.end(), [item](const Ref<T>& r) { return r.get() == item; });
  }

 private:
  void Prune() {
    std::erase_if(free_, [](const Ref<T>& r) { return !r.get(); });
  }

  Callbacks cb_;
  bool collectionCheck_;
  int maxSize_;
  int countAll_ = 0;
  std::vector<Ref<T>> free_;
};

}  // namespace engine
