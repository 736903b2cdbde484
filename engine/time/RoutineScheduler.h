#pragma once
#include <coroutine>
#include <cstdint>
#include <functional>
#include <memory>
#include <queue>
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
  // Each owner's routines in the order they started, found by the owner's address in a table of
  // open places. An owner's entry stays, empty, after its routines end (owners start routines again
  // and again) and goes when the owner's routines are stopped, as they are when it is destroyed. Its
  // list is kept for a later owner: owners come and go by the thousand in a fight, and each took a
  // map node and a list from the heap.
  class Owners {
   public:
    std::vector<std::uint64_t>* Find(const Component* owner);
    std::vector<std::uint64_t>& Get(const Component* owner);  // made when absent
    // Ends the owner's entry, its routines swapped into `out`; false when it has none.
    bool Take(const Component* owner, std::vector<std::uint64_t>& out);

   private:
    struct Place {
      const Component* owner = nullptr;
      std::uint32_t list = 0;
    };
    std::size_t Home(const Component* owner) const;
    std::size_t Seek(const Component* owner) const;  // its place, or the free one it would take
    void Grow();
    std::vector<Place> places_;  // a power of two of them, fewer than half taken
    int bits_ = 0;
    std::size_t count_ = 0;
    std::vector<std::vector<std::uint64_t>> lists_;
    std::vector<std::uint32_t> freeLists_;
  };
  Owners owners_;
  std::vector<std::uint64_t> stopSpare_;  // StopOwner's emptied buffer, for the next one
  Heap game_, real_;
  std::vector<Entry> frames_;
  std::vector<Entry> framesDue_, framesKept_;  // emptied buffers for the next frame's split
  std::vector<std::pair<Entry, std::function<bool()>>> until_;
  std::uint64_t nextId_ = 0, nextSeq_ = 0;
};

}  // namespace engine
