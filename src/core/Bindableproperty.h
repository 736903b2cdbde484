#pragma once
#include <functional>
#include <utility>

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
    if (OnValueChanged) OnValueChanged(mValue);
  }

  // Called with the new value; may be unset.
  std::function<void(T)> OnValueChanged;

 private:
  T mValue{};
};
