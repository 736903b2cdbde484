#pragma once
#include <coroutine>
#include <cstdint>
#include <functional>
#include <memory>
#include <queue>
#include <unordered_map>
#include <vector>

#include "engine/time/Routine.h"
#include "engine/time/Time.h"

namespace engine {

class Component;
class RoutineScheduler;

// One started routine: the outermost frame and the innermost frame that is waiting.
struct RoutineTask {
  std::uint64_t id = 0;
  Component* owner = nullptr;
  RoutineScheduler* scheduler = nullptr;
  Routine root;
  std::coroutine_handle<> current;
  std::uint64_t waitToken = 0;  // a resumed or stopped task ignores older wait entries
  bool running = false;
  bool stopped = false;
  bool finished = false;
};

// Resumes routines whose wait ran out. Timed waits sit in heaps ordered by deadline, then by
// the order the waits were made, so a frame with nothing due costs almost nothing.
class RoutineScheduler {
 public:
  explicit RoutineScheduler(const Clock& clock) : clock_(clock) {}
  ~RoutineScheduler();

  RoutineHandle Start(Component* owner, Routine routine);
  void Stop(RoutineHandle handle);
  void StopOwner(Component* owner);
  void StopAll();
  bool IsRunning(RoutineHandle handle) const { return Find(handle.id) != nullptr; }
  std::size_t Count() const { return live_; }

  // Phase 4 of the frame.
  void RunDue();

  // Called by the awaitables.
  void WaitSeconds(RoutineTask* task, double seconds, bool realtime);
  void WaitFrame(RoutineTask* task);
  void WaitUntil(RoutineTask* task, std::function<bool()> predicate);

 private:
  struct Entry {
    double deadline;
    std::uint64_t seq;
    std::uint64_t task;
    std::uint64_t token;
    std::int64_t frame;  // frame the wait was made in; never resumed in that frame
  };
  struct Later {
    bool operator()(const Entry& a, const Entry& b) const {
      return a.deadline != b.deadline ? a.deadline > b.deadline : a.seq > b.seq;
    }
  };
  using Heap = std::priority_queue<Entry, std::vector<Entry>, Later>;

  RoutineTask* Find(std::uint64_t id) const;
  void Resume(RoutineTask* task);
  void Remove(std::uint64_t id);
  RoutineTask* Live(const Entry& e);
  void DrainHeap(Heap& heap, double now);
  Entry MakeEntry(RoutineTask* task, double deadline);

  const Clock& clock_;
  // Tasks by slot: an id's low bits name its slot, the rest keep ids unique. A freed slot keeps its
  // task object for the next start, so starting and ending a routine allocates nothing here.
  static constexpr int kSlotBits = 24;
  static constexpr std::uint64_t kSlotMask = (std::uint64_t{1} << kSlotBits) - 1;
  std::vector<std::unique_ptr<RoutineTask>> slots_;
  std::vector<std::uint32_t> freeSlots_;
  std::size_t live_ = 0;
  // An owner's entry stays, empty, after its routines end (owners start routines again and again)
  // and goes when the owner's routines are stopped, as they are when it is destroyed.
  std::unordered_map<Component*, std::vector<std::uint64_t>> byOwner_;
  Heap game_, real_;
  std::vector<Entry> frames_;
  std::vector<Entry> framesDue_, framesKept_;  // emptied buffers for the next frame's split
  std::vector<std::pair<Entry, std::function<bool()>>> until_;
  std::uint64_t nextId_ = 0, nextSeq_ = 0;
};

}  // namespace engine
