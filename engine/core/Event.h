#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace engine {

// A multicast callback. Raising calls a snapshot of the subscribers taken when the raise starts:
// subscribing or unsubscribing during a raise takes effect from the next raise.
template <class... Args>
class Event {
 public:
  using Fn = std::function<void(Args...)>;
  using Id = std::uint64_t;

  // Returns an id for Unsubscribe. `owner` (optional) lets UnsubscribeOwner remove a group.
  Id Subscribe(Fn fn, const void* owner = nullptr) {
    Id id = ++next_;
    subs_.push_back({id, owner, std::make_shared<Fn>(std::move(fn))});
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
    std::vector<std::shared_ptr<Fn>> snapshot;
    snapshot.reserve(subs_.size());
    for (const Sub& s : subs_) snapshot.push_back(s.fn);
    for (const auto& fn : snapshot) (*fn)(args...);
  }
  void operator()(Args... args) const { Invoke(std::forward<Args>(args)...); }

 private:
  struct Sub {
    Id id;
    const void* owner;
    std::shared_ptr<Fn> fn;
  };
  std::vector<Sub> subs_;
  Id next_ = 0;
};

}  // namespace engine
