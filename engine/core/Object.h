#pragma once
#include <cstddef>
#include <cstdint>
#include <memory>

namespace engine {

class Object;

// Shared by every Ref to one object; cleared when the object is really destroyed.
struct ObjectHandle {
  Object* obj = nullptr;
};

// Base of GameObject and Component: identity and the liveness handle behind Ref<T>.
class Object {
 public:
  Object();
  virtual ~Object();
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;

  // Objects come and go by the thousand in a fight (shots, effects, numbers): their memory goes
  // back to a free list of its size for the next one instead of to the heap.
  static void* operator new(std::size_t size);
  static void operator delete(void* p, std::size_t size) noexcept;

  std::uint64_t instanceId() const { return id_; }
  const std::shared_ptr<ObjectHandle>& handle() const { return handle_; }
  // True from Destroy() until the end of the frame that really destroys the object.
  bool destroyRequested() const { return destroyRequested_; }

 private:
  friend class World;
  std::shared_ptr<ObjectHandle> handle_;
  std::uint64_t id_;
  bool destroyRequested_ = false;
};

}  // namespace engine
