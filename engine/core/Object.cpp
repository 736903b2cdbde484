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

namespace engine {

namespace {
#ifdef FERNGATE_OBJECT_POOL_ASAN
// Under the address checker every block goes to and from the heap, so the checker keeps its full
// watch over stale pointers and overruns; the lists only save time.
void* Take(std::size_t size) { return ::operator new(size); }
void Give(void* p, std::size_t) noexcept { ::operator delete(p); }
#else
// Free blocks by size, in steps of 16 bytes up to 1 KiB; bigger ones use the heap directly. Each
// list keeps at most 256 KiB, so a scene's worth of freed objects does not stay held.
constexpr std::size_t kStep = 16, kSizes = 64, kKeepBytes = 256 * 1024;

std::vector<void*>* FreeLists() {
  // Never destroyed: objects may be freed during static destruction.
  static auto* lists = new std::vector<void*>[kSizes];
  return lists;
}

std::size_t SizeIndex(std::size_t size) { return size == 0 ? 0 : (size - 1) / kStep; }

void* Take(std::size_t size) {
  const std::size_t i = SizeIndex(size);
  if (i >= kSizes) return ::operator new(size);
  std::vector<void*>& list = FreeLists()[i];
  if (!list.empty()) {
    void* p = list.back();
    list.pop_back();
    return p;
  }
  return ::operator new((i + 1) * kStep);
}

void Give(void* p, std::size_t size) noexcept {
  if (!p) return;
  const std::size_t i = SizeIndex(size);
  if (i >= kSizes || FreeLists()[i].size() * (i + 1) * kStep >= kKeepBytes) {
    ::operator delete(p);
    return;
  }
  try {
    FreeLists()[i].push_back(p);
  } catch (...) {
    ::operator delete(p);
  }
}
#endif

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
