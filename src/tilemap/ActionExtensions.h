#pragma once
#include <functional>

namespace tilemap::ActionExtensions {

// Calls the action when it is set.
inline void SafeInvoke(const std::function<void()>& action) {
  if (action) action();
}

template <class T>
void SafeInvoke(const std::function<void(T)>& action, T context) {
  if (action) action(context);
}

// The predicate's answer; false when it is not set.
template <class T>
bool SafeInvoke(const std::function<bool(T)>& predicate, T context) {
  return predicate ? predicate(context) : false;
}

}  // namespace tilemap::ActionExtensions
