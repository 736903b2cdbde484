#pragma once
#include <concepts>
#include <cstddef>
#include <memory>

#include "engine/core/Object.h"

namespace engine {

// A weak reference to a GameObject or Component. It reads as null once the object is really
// destroyed (at the end of the frame of Destroy), never before. Hold objects across frames only
// through Ref; raw pointers are for the duration of one call, and a Ref gives one only through
// get(), so none is kept by accident.
template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  Ref(T* p) : p_(p) {
    if (p) h_ = static_cast<const Object*>(p)->handle();
  }
  template <class U>
    requires std::convertible_to<U*, T*>
  Ref(const Ref<U>& o) : h_(o.rawHandle()), p_(o.rawPointer()) {}

  T* get() const { return (h_ && h_->obj) ? p_ : nullptr; }
  T* operator->() const { return get(); }
  T& operator*() const { return *get(); }
  explicit operator bool() const { return get() != nullptr; }

  bool operator==(std::nullptr_t) const { return get() == nullptr; }
  template <class U>
  bool operator==(const Ref<U>& o) const { return get() == o.get(); }
  bool operator==(const T* o) const { return get() == o; }

  void reset() { h_.reset(); p_ = nullptr; }

  // For conversions between Ref types only.
  const std::shared_ptr<ObjectHandle>& rawHandle() const { return h_; }
  T* rawPointer() const { return p_; }

 private:
  std::shared_ptr<ObjectHandle> h_;
  T* p_ = nullptr;
};

// Dynamic cast through a Ref; null when the object is gone or of another type.
template <class T, class U>
Ref<T> RefCast(const Ref<U>& r) {
  return Ref<T>(dynamic_cast<T*>(r.get()));
}

}  // namespace engine
