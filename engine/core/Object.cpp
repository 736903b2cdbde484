#include "engine/core/Object.h"

#include <new>
#include <vector>

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define FERNGATE_OBJECT_POOL_ASAN 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__)
#define FERNGATE_OBJECT_POOL_ASAN 1
#endif
#ifdef FERNGATE_OBJECT_POOL_ASAN
#include <sanitizer/asan_interface.h>
#endif

namespace engine {

namespace {
// Free blocks by size, in steps of 16 bytes up to 1 KiB; bigger ones use the heap directly. Each
// list keeps at most 256 KiB, so a scene's worth of freed objects does not stay held.
constexpr std::size_t kStep = 16, kSizes = 64, kKeepBytes = 256 * 1024;

std::vector<void*>* FreeLists() {
  // Never destroyed: objects may be freed during static destruction.
  static auto* lists = new std::vector<void*>[kSizes];
  return lists;
}

std::size_t SizeIndex(std::size_t size) { return size == 0 ? 0 : (size - 1) / kStep; }

#ifdef FERNGATE_OBJECT_POOL_ASAN
// Under the address checker a freed block stays poisoned behind a queue of later ones, so a stale
// pointer still meets poison for a while instead of a fresh object.
constexpr std::size_t kQuarantine = 256;
#endif

void* Take(std::size_t size) {
  const std::size_t i = SizeIndex(size);
  if (i >= kSizes) return ::operator new(size);
  const std::size_t bytes = (i + 1) * kStep;
  std::vector<void*>& list = FreeLists()[i];
#ifdef FERNGATE_OBJECT_POOL_ASAN
  if (list.size() > kQuarantine) {
    void* p = list.front();
    list.erase(list.begin());
    ASAN_UNPOISON_MEMORY_REGION(p, bytes);
    return p;
  }
#else
  if (!list.empty()) {
    void* p = list.back();
    list.pop_back();
    return p;
  }
#endif
  return ::operator new(bytes);
}

void Give(void* p, std::size_t size) noexcept {
  if (!p) return;
  const std::size_t i = SizeIndex(size);
  const std::size_t bytes = (i + 1) * kStep;
  if (i >= kSizes || FreeLists()[i].size() * bytes >= kKeepBytes) {
    ::operator delete(p);
    return;
  }
  try {
    FreeLists()[i].push_back(p);
  } catch (...) {
    ::operator delete(p);
    return;
  }
#ifdef FERNGATE_OBJECT_POOL_ASAN
  ASAN_POISON_MEMORY_REGION(p, bytes);
#endif
}

// The handles' shared blocks come from the same lists.
template <class T>
struct PoolAllocator {
  using value_type = T;
  PoolAllocator() = default;
  template <class U>
  PoolAllocator(const PoolAllocator<U>&) {}
  T* allocate(std::size_t n) { return static_cast<T*>(Take(n * sizeof(T))); }
  void deallocate(T* p, std::size_t n) noexcept { Give(p, n * sizeof(T)); }
  template <class U>
  bool operator==(const PoolAllocator<U>&) const {
    return true;
  }
};
}  // namespace

static std::uint64_t g_nextInstanceId = 0;

Object::Object()
    : handle_(std::allocate_shared<ObjectHandle>(PoolAllocator<ObjectHandle>{}, ObjectHandle{this})),
      id_(++g_nextInstanceId) {}

Object::~Object() { handle_->obj = nullptr; }

void* Object::operator new(std::size_t size) { return Take(size); }
void Object::operator delete(void* p, std::size_t size) noexcept { Give(p, size); }

}  // namespace engine
