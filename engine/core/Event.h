#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "engine/core/Object.h"

namespace engine {

// A multicast callback. Raising calls a snapshot of the subscribers taken when the raise starts:
// subscribing or unsubscribing during a raise takes effect from the next raise. A subscription
// made by an object (Subscribe(owner, fn)) ends with it: once the owner is really destroyed the
// callback is never called again and is dropped, so it may capture the owner's raw `this`.
template <class... Args>
class Event {
 public:
  using Fn = std::function<void(Args...)>;
  using Id = std::uint64_t;

  // Returns an id for Unsubscribe. `owner` (optional) lets UnsubscribeOwner remove a group.
  Id Subscribe(Fn fn, const void* owner = nullptr) {
    Id id = ++next_;
    subs_.push_back({id, owner, std::make_shared<Fn>(std::move(fn)), nullptr});
    return id;
  }
  Id Subscribe(const Object* owner, Fn fn) {
    Id id = Subscribe(std::move(fn), owner);
    if (owner) subs_.back().life = owner->handle();
    return id;
  }
  Id operator+=(Fn fn) { return Subscribe(std::move(fn)); }

  void Unsubscribe(Id id) {
    std::erase_if(subs_, [id](const Sub& s) { return s.id == id; });
  }
  void UnsubscribeOwner(const void* owner) {
    std::erase_if(subs_, [owner](const Sub& s) { return s.owner == owner; });
  }
  void Clear() { subs_.clear(); }
  bool empty() const { return subs_.empty(); }
  std::size_t size() const { return subs_.size(); }

  void Invoke(Args... args) const {
    if (subs_.empty()) return;
    std::erase_if(subs_, [](const Sub& s) { return s.Ended(); });
    std::vector<Sub> snapshot = subs_;
    // An owner destroyed by an earlier callback of this raise is still readable until the frame
    // ends, exactly as a Ref to it is; only a really destroyed one is skipped.
    for (const Sub& s : snapshot)
      if (!s.Ended()) (*s.fn)(args...);
  }
  void operator()(Args... args) const { Invoke(std::forward<Args>(args)...); }

 private:
  struct Sub {
    Id id;
    const void* owner;
    std::shared_ptr<Fn> fn;
    std::shared_ptr<ObjectHandle> life;  // set for a subscription that ends with its owner
    bool Ended() const { return life && !life->obj; }
  };
  // Ended subscriptions are dropped as the event is raised, which a const raise may do.
  mutable std::vector<Sub> subs_;
  Id next_ = 0;
};

}  // namespace engine
