#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

// The change event of a Bindableproperty. Screens subscribe and unsubscribe as they come and go,
// so it is multicast; it mirrors engine::Event (Subscribe, +=, Unsubscribe, Invoke) and calls a
// snapshot of its subscribers, so a handler may unsubscribe itself.
template <class T>
class BindableEvent {
 public:
  using Fn = std::function<void(T)>;
  using Id = std::uint64_t;

  Id Subscribe(Fn fn, const void* owner = nullptr) {
    const Id id = ++next_;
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

  void Invoke(T value) const {
    if (subs_.empty()) return;
    std::vector<std::shared_ptr<Fn>> snapshot;
    snapshot.reserve(subs_.size());
    for (const Sub& s : subs_) snapshot.push_back(s.fn);
    for (const auto& fn : snapshot) (*fn)(value);
  }

 private:
  struct Sub {
    Id id;
    const void* owner;
    std::shared_ptr<Fn> fn;
  };
  std::vector<Sub> subs_;
  Id next_ = 0;
};

// A value whose change event fires only when a different value is stored (by T's own ==).
// Nothing fires on construction.
template <class T>
class Bindableproperty {
 public:
  Bindableproperty() = default;
  explicit Bindableproperty(T value) : mValue(std::move(value)) {}

  const T& Value() const { return mValue; }

  void SetValue(T value) {
    if (value == mValue) return;
    mValue = std::move(value);
    OnValueChanged.Invoke(mValue);
  }

  // Called with the new value, after it is stored.
  BindableEvent<T> OnValueChanged;

 private:
  T mValue{};
};
