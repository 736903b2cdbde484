/*
 * Runs coroutines against a frame clock. Start puts a routine in a task slot and runs it to its
 * first wait; the awaitables find the task through the promise and file an entry in a heap, the
 * frame list or the predicate list, and RunDue resumes those that are due. Entries name a task by
 * id and wait token, so Live can drop one whose task has ended or moved on. Stopping and finishing
 * both go through Remove. Resumed code may call back into the scheduler, so lists are moved aside
 * or copied before they are walked.
 */
#include "engine/time/RoutineScheduler.h"
#include "engine/data/Log.h"

#include <algorithm>

#include "engine/core/Component.h"
#include "engine/time/Routine.h"

namespace engine {

namespace {
// Absorbs the rounding of summed 1/60 s steps so a 0.05 s wait takes exactly three frames.
constexpr double kDeadlineSlack = 1e-9;

void ReportRoutineError(const char* what) { Log::Error("[routine] ", what); }
}  // namespace

// A nested routine that ends hands control straight to its parent within the same Resume. Only the
// outermost one sets finished, and its frame stays suspended until Resume calls Remove.
std::coroutine_handle<> Routine::promise_type::FinalAwaiter::await_suspend(
    std::coroutine_handle<promise_type> h) noexcept {
  promise_type& p = h.promise();
  if (p.continuation) {
    if (p.task) p.task->current = p.continuation;
    return p.continuation;
  }
  if (p.task) p.task->finished = true;
  return std::noop_coroutine();
}

void Routine::promise_type::unhandled_exception() {
  try {
    // Rethrown to reach the exception's type. Returning normally afterwards sends the coroutine to
    // its final suspend, so a parent carries on as if the child had ended.
    throw;
  } catch (const std::exception& e) {
    ReportRoutineError(e.what());
  } catch (...) {
    ReportRoutineError("unknown exception in a routine");
  }
}

std::coroutine_handle<> Routine::await_suspend(Handle parent) noexcept {
  RoutineTask* task = parent.promise().task;
  // The child shares its parent's task and becomes its current frame, so a wait inside the child
  // later resumes the child, not the parent.
  h_.promise().task = task;
  h_.promise().continuation = parent;
  if (task) task->current = h_;
  return h_;
}

static RoutineTask* TaskOf(Routine::Handle h) {
  RoutineTask* t = h.promise().task;
  // With no task no entry is filed, so the routine stays suspended and this scheduler does not
  // resume it.
  if (!t) ReportRoutineError("a routine waited without being started by StartRoutine");
  return t;
}

void WaitSeconds::await_suspend(Routine::Handle h) const {
  if (RoutineTask* t = TaskOf(h)) {
    t->current = h;
    t->scheduler->WaitSeconds(t, seconds, realtime);
  }
}

void WaitFrame::await_suspend(Routine::Handle h) const {
  if (RoutineTask* t = TaskOf(h)) {
    t->current = h;
    t->scheduler->WaitFrame(t);
  }
}

void WaitPredicate::await_suspend(Routine::Handle h) const {
  if (RoutineTask* t = TaskOf(h)) {
    t->current = h;
    t->scheduler->WaitUntil(t, predicate);
  }
}

RoutineScheduler::~RoutineScheduler() { StopAll(); }

RoutineHandle RoutineScheduler::Start(Component* owner, Routine routine) {
  if (!routine.valid()) return {};
  std::uint32_t slot;
  if (!freeSlots_.empty()) {
    slot = freeSlots_.back();
    freeSlots_.pop_back();
  } else if (slots_.size() <= kSlotMask) {
    slot = static_cast<std::uint32_t>(slots_.size());
    slots_.push_back(std::make_unique<RoutineTask>());
  } else {
    ReportRoutineError("too many routines at once; the routine is not started");
    return {};
  }
  RoutineTask* task = slots_[slot].get();
  // The counter sits above the 24 slot bits: the first start in slot 0 gets 1 << 24 = 16777216.
  // Counting before use keeps ids from being 0, which marks a free slot.
  const std::uint64_t id = (++nextId_ << kSlotBits) | slot;
  task->id = id;
  task->owner = owner;
  task->scheduler = this;
  task->current = routine.handle();
  task->waitToken = 0;
  task->running = task->stopped = task->finished = false;
  routine.handle().promise().task = task;
  task->root = std::move(routine);
  ++live_;
  // Listed before the first run, so a StopOwner called from inside that run finds this routine
  // too.
  if (owner) {
    owners_.Get(owner).push_back(id);
    owner->mayHaveRoutines_ = true;
  }
  Resume(task);
  // The routine may have ended during its first run; the caller then gets an empty handle.
  return Find(id) ? RoutineHandle{id} : RoutineHandle{};
}

RoutineTask* RoutineScheduler::Find(std::uint64_t id) const {
  const std::uint64_t slot = id & kSlotMask;
  if (!id || slot >= slots_.size()) return nullptr;
  RoutineTask* task = slots_[slot].get();
  // A slot is reused under a new id, so an old handle or entry fails this comparison.
  return task->id == id ? task : nullptr;
}

void RoutineScheduler::Resume(RoutineTask* task) {
  // Entries from earlier waits stop matching here. The first run has token 1 and its wait records
  // 1; the next resume makes it 2.
  task->waitToken++;
  task->running = true;
  task->current.resume();
  task->running = false;
  // Must come after running is cleared, or Remove would only mark the task stopped again.
  if (task->finished || task->stopped) Remove(task->id);
}

void RoutineScheduler::Remove(std::uint64_t id) {
  RoutineTask* task = Find(id);
  if (!task) return;
  if (task->running) {  // stopped from inside itself: freed when it suspends
    task->stopped = true;
    return;
  }
  if (task->owner)
    if (std::vector<std::uint64_t>* ids = owners_.Find(task->owner)) std::erase(*ids, id);
  // The frames go after the slot is free again: what their locals' ends do may start or stop
  // routines. Destroying the outermost frame destroys the nested ones it holds.
  const Routine frames = std::move(task->root);
  // From here Find misses the old id, so a Stop from a local's destructor does nothing to this
  // task.
  task->id = 0;
  task->owner = nullptr;
  task->current = {};
  freeSlots_.push_back(static_cast<std::uint32_t>(id & kSlotMask));
  --live_;
}

void RoutineScheduler::Stop(RoutineHandle handle) {
  RoutineTask* task = Find(handle.id);
  if (!task) return;
  // Live refuses a stopped task at once, but one that stops itself keeps its slot, and counts as
  // running, until it suspends.
  task->stopped = true;
  Remove(handle.id);
}

void RoutineScheduler::StopOwner(Component* owner) {
  if (!owner || !owner->mayHaveRoutines_) return;
  // A stop nested in this one (from the end of a routine) finds the spare taken and uses its own.
  std::vector<std::uint64_t> ids = std::move(stopSpare_);
  stopSpare_.clear();
  if (owners_.Take(owner, ids)) {
    owner->mayHaveRoutines_ = false;
    for (std::uint64_t id : ids) Stop(RoutineHandle{id});
  }
  ids.clear();
  stopSpare_ = std::move(ids);
}

void RoutineScheduler::StopAll() {
  // Ids are copied first because destroying frames can start routines and grow slots_. An id
  // already gone by its turn is ignored.
  std::vector<std::uint64_t> ids;
  ids.reserve(live_);
  for (const std::unique_ptr<RoutineTask>& task : slots_)
    if (task->id) ids.push_back(task->id);
  for (std::uint64_t id : ids) Stop(RoutineHandle{id});
}

std::size_t RoutineScheduler::Owners::Home(const Component* owner) const {
  // Multiplying scatters the addresses of neighbouring objects, which lie a fixed size apart.
  const auto key = static_cast<std::uint64_t>(reinterpret_cast<std::uintptr_t>(owner));
  // Keeps the top bits_ bits: with 6 the shift is 58 and the result 0 to 63. Callers make sure the
  // table is not empty, since bits_ of 0 would shift by 64.
  return static_cast<std::size_t>((key * 0x9E3779B97F4A7C15ull) >> (64 - bits_));
}

std::size_t RoutineScheduler::Owners::Seek(const Component* owner) const {
  // The size is a power of two, so the mask wraps the search around. It ends because Get keeps at
  // least half the places free.
  const std::size_t mask = places_.size() - 1;
  std::size_t i = Home(owner);
  while (places_[i].owner && places_[i].owner != owner) i = (i + 1) & mask;
  return i;
}

void RoutineScheduler::Owners::Grow() {
  const std::vector<Place> old = std::move(places_);
  // Starts at 64 places and doubles. Home depends on bits_, so every entry must be placed anew.
  bits_ = bits_ ? bits_ + 1 : 6;
  places_.assign(std::size_t{1} << bits_, Place{});
  for (const Place& p : old)
    if (p.owner) places_[Seek(p.owner)] = p;
}

std::vector<std::uint64_t>* RoutineScheduler::Owners::Find(const Component* owner) {
  if (places_.empty()) return nullptr;
  const Place& p = places_[Seek(owner)];
  return p.owner ? &lists_[p.list] : nullptr;
}

std::vector<std::uint64_t>& RoutineScheduler::Owners::Get(const Component* owner) {
  // With 64 places the 33rd owner triggers growth: 33 * 2 = 66 > 64. An empty table grows on the
  // first call.
  if ((count_ + 1) * 2 > places_.size()) Grow();
  Place& p = places_[Seek(owner)];
  if (!p.owner) {
    p.owner = owner;
    if (freeLists_.empty()) {
      p.list = static_cast<std::uint32_t>(lists_.size());
      lists_.emplace_back();
    } else {
      p.list = freeLists_.back();
      freeLists_.pop_back();
    }
    ++count_;
  }
  // The reference holds only until another owner's list is added, which may move lists_.
  return lists_[p.list];
}

bool RoutineScheduler::Owners::Take(const Component* owner, std::vector<std::uint64_t>& out) {
  if (places_.empty()) return false;
  std::size_t hole = Seek(owner);
  if (!places_[hole].owner) return false;
  // The caller passes an empty vector, so the list left for a later owner is empty but keeps that
  // vector's capacity.
  out.swap(lists_[places_[hole].list]);
  freeLists_.push_back(places_[hole].list);
  --count_;
  // The entries after it in its run move up into the hole where they may, so each stays reachable
  // from its home place without a gap.
  const std::size_t mask = places_.size() - 1;
  for (std::size_t j = (hole + 1) & mask; places_[j].owner; j = (j + 1) & mask) {
    const std::size_t home = Home(places_[j].owner);
    // An entry may move only if its home is not past the hole. With the hole at 5 and an entry at
    // 7, home 4 gives 3 >= 2 and it moves; home 6 gives 1 >= 2 and it stays.
    if (((j - home) & mask) >= ((j - hole) & mask)) {
      places_[hole] = places_[j];
      hole = j;
    }
  }
  places_[hole] = Place{};
  return true;
}

RoutineScheduler::Entry RoutineScheduler::MakeEntry(RoutineTask* task, double deadline) {
  return Entry{deadline, ++nextSeq_, task->id, task->waitToken, clock_.frameCount};
}

void RoutineScheduler::WaitSeconds(RoutineTask* task, double seconds, bool realtime) {
  // A zero wait still lasts until a later frame, because DrainHeap checks the frame it was made
  // in.
  if (seconds < 0) seconds = 0;
  if (realtime)
    real_.push(MakeEntry(task, clock_.unscaledTime + seconds));
  else
    game_.push(MakeEntry(task, clock_.time + seconds));
}

void RoutineScheduler::WaitFrame(RoutineTask* task) { frames_.push_back(MakeEntry(task, 0)); }

void RoutineScheduler::WaitUntil(RoutineTask* task, std::function<bool()> predicate) {
  until_.emplace_back(MakeEntry(task, 0), std::move(predicate));
}

RoutineTask* RoutineScheduler::Live(const Entry& e) {
  RoutineTask* t = Find(e.task);
  if (!t || t->stopped || t->finished || t->waitToken != e.token) return nullptr;
  return t;
}

void RoutineScheduler::DrainHeap(Heap& heap, double now) {
  while (!heap.empty()) {
    const Entry& top = heap.top();
    // A wait made this frame is never resumed this frame; anything behind it was made later.
    if (top.deadline > now + kDeadlineSlack || top.frame >= clock_.frameCount) break;
    // Copied before the pop, which ends the reference; resuming may also push onto this heap.
    Entry e = top;
    heap.pop();
    if (RoutineTask* t = Live(e)) Resume(t);
  }
}

void RoutineScheduler::RunDue() {
  DrainHeap(game_, clock_.time);
  DrainHeap(real_, clock_.unscaledTime);

  if (!frames_.empty()) {
    // The split goes into kept buffers (a run inside a resumed routine finds them taken and makes
    // its own), so waiting a frame allocates nothing from frame to frame.
    std::vector<Entry> due = std::move(framesDue_);
    std::vector<Entry> keep = std::move(framesKept_);
    due.clear();
    keep.clear();
    for (const Entry& e : frames_) (e.frame < clock_.frameCount ? due : keep).push_back(e);
    // The kept waits go back before anything is resumed, so new frame waits are added behind them.
    frames_.swap(keep);
    for (const Entry& e : due)
      if (RoutineTask* t = Live(e)) Resume(t);
    keep.clear();
    due.clear();
    framesKept_ = std::move(keep);
    framesDue_ = std::move(due);
  }

  if (!until_.empty()) {
    // Predicates and resumed routines may add waits to until_, which would break a walk over it.
    auto pending = std::move(until_);
    until_.clear();
    std::vector<std::pair<Entry, std::function<bool()>>> keep;
    for (auto& [e, pred] : pending) {
      RoutineTask* t = Live(e);
      if (!t) continue;
      if (e.frame < clock_.frameCount && pred()) {
        // The predicate is outside code and may have stopped the task, so it is looked up again.
        if ((t = Live(e))) Resume(t);
      } else {
        keep.emplace_back(e, std::move(pred));
      }
    }
    for (auto& k : until_) keep.push_back(std::move(k));  // made while resuming
    until_ = std::move(keep);
  }
}

}  // namespace engine
