#pragma once
#include <algorithm>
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
    Own().push_back({id, owner, std::make_shared<Fn>(std::move(fn)), nullptr});
    return id;
  }
  Id Subscribe(const Object* owner, Fn fn) {
    Id id = Subscribe(std::move(fn), owner);
    if (owner) subs_->back().life = owner->handle();
    return id;
  }
  Id operator+=(Fn fn) { return Subscribe(std::move(fn)); }

  void Unsubscribe(Id id) {
    EraseIf([id](const Sub& s) { return s.id == id; });
  }
  void UnsubscribeOwner(const void* owner) {
    EraseIf([owner](const Sub& s) { return s.owner == owner; });
  }
  // A raise in progress keeps its own hold on the list.
  void Clear() { subs_.reset(); }
  bool empty() const { return !subs_ || subs_->empty(); }
  std::size_t size() const { return subs_ ? subs_->size() : 0; }

  void Invoke(Args... args) const {
    if (empty()) return;
    EraseIf([](const Sub& s) { return s.Ended(); });
    // The snapshot is the list itself, held for the raise: a change made meanwhile copies it first,
    // so only a raise that sees a change pays for a copy. The hold also keeps the callbacks alive
    // should one of them destroy the event.
    const std::shared_ptr<const List> snapshot = subs_;
    if (!snapshot) return;
    // An owner destroyed by an earlier callback of this raise is still readable until the frame
    // ends, exactly as a Ref to it is; only a really destroyed one is skipped.
    for (const Sub& s : *snapshot)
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
  using List = std::vector<Sub>;

  // The list to change: a fresh one when none is held, a copy when a raise (or a copy of this
  // event) holds it too.
  List& Own() const {
    if (!subs_) subs_ = std::make_shared<List>();
    else if (subs_.use_count() > 1) subs_ = std::make_shared<List>(*subs_);
    return *subs_;
  }
  template <class Pred>
  void EraseIf(Pred pred) const {
    if (!subs_) return;
    if (subs_.use_count() > 1 && std::none_of(subs_->begin(), subs_->end(), pred)) return;
    std::erase_if(Own(), pred);
  }

  // Ended subscriptions are dropped as the event is raised, which a const raise may do. Copies of
  // the event share the list until either changes it.
  mutable std::shared_ptr<List> subs_;
  Id next_ = 0;
};

}  // namespace engine
