#pragma once
#include <utility>

#include "engine/core/Event.h"

// A value whose change event fires only when a different value is stored (by T's own ==).
// Nothing fires on construction. The event is multicast because screens subscribe and
// unsubscribe as they come and go while the value lives on.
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
  engine::Event<T> OnValueChanged;

 private:
  T mValue{};
};
