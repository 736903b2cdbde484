#include "engine/core/World.h"
#include "engine/data/Log.h"

#include <algorithm>
#include <cassert>
#include <typeinfo>

#include "engine/time/RoutineScheduler.h"

namespace engine {

namespace {
std::uint64_t g_worldsMade = 0;
// Moves whenever entries of a step list shift (inserted, merged or squeezed), in any world: a walk
// over a list reads its place back only then.
std::uint64_t g_stepMoves = 0;

// A kept buffer taken for one pass (empty; a pass nested in it finds the spare gone and starts a
// new one) and given back emptied, keeping what it had grown to.
template <class V>
V Borrow(V& spare) {
  V v = std::move(spare);
  spare.clear();
  return v;
}
template <class V>
void GiveBack(V& spare, V&& v) {
  v.clear();
  spare = std::move(v);
}

// The children of the objects a walk down a tree is in (DestroyNow, RefreshActive) as they stood
// when it reached each, a stretch a level; and the kept buffer of ProcessDestroys' pass. Shared by
// every world: a walk or a pass inside another (from a callback) works above it and leaves it as
// it found it.
std::vector<Transform*> g_kids;
std::vector<Ref<Object>> g_destroySpare;

// Start passes under way, in any world. Outside one no start list holds a started component, so
// destruction looks there only for those not started.
int g_startPasses = 0;

// The steps each class was seen not to have, its base step having run: a component of a class met
// before stays out of those steps' lists from its start, where it would join each, be visited once
// and leave. What a class's methods are holds for all its components. A class whose places are all
// taken is not kept, and its components join as before.
class StepHabits {
 public:
  // As a component cast's table, which meets the same type_info addresses in the same runs.
  static std::size_t Home(const std::type_info* type) {
    const auto key = static_cast<std::uint64_t>(reinterpret_cast<std::uintptr_t>(type));
    return static_cast<std::size_t>((key * 0x9E3779B97F4A7C15ull) >> (64 - kSlotBits));
  }
  unsigned char Unused(const std::type_info* type) const {
    const std::size_t home = Home(type);
    for (std::size_t probe = 0; probe < kProbes; ++probe) {
      const Slot& s = slots_[(home + probe) % kSlots];
      if (s.type == type) return s.unused;
      if (!s.type) break;
    }
    return 0;
  }
  void Learn(const std::type_info* type, unsigned char bits) {
    const std::size_t home = Home(type);
    for (std::size_t probe = 0; probe < kProbes; ++probe) {
      Slot& s = slots_[(home + probe) % kSlots];
      if (s.type && s.type != type) continue;
      s.type = type;
      s.unused |= bits;
      return;
    }
  }

 private:
  // A world holds a few hundred classes of component.
  static constexpr int kSlotBits = 10;
  static constexpr std::size_t kSlots = std::size_t{1} << kSlotBits, kProbes = 8;
  struct Slot {
    const std::type_info* type = nullptr;
    unsigned char unused = 0;
  };
  Slot slots_[kSlots];
};
StepHabits g_stepHabits;

// Nearly every destroyed object is a plain GameObject, which its type tells without a cast.
GameObject* AsGameObject(Object* o) {
  return &typeid(*o) == &typeid(GameObject) ? static_cast<GameObject*>(o) : dynamic_cast<GameObject*>(o);
}

// Calls `fn` on each of `children` as the list stands now, whatever the calls do to it.
template <class Fn>
void EachChild(const std::vector<Transform*>& children, Fn fn) {
  const std::size_t base = g_kids.size();
  g_kids.insert(g_kids.end(), children.begin(), children.end());
  const std::size_t end = g_kids.size();
  for (std::size_t i = base; i < end; ++i) fn(g_kids[i]);
  g_kids.resize(base);
}

// Each system as the list stood when the pass began.
template <class Fn>
void EachSystem(const std::vector<System*>& systems, std::vector<System*>& spare, Fn fn) {
  std::vector<System*> pass = Borrow(spare);
  pass.assign(systems.begin(), systems.end());
  for (System* s : pass) fn(s);
  GiveBack(spare, std::move(pass));
}
}  // namespace

struct World::Delayed {
  double deadline;
  std::uint64_t seq;
  Ref<Object> target;
};

World::World()
    : routines_(std::make_unique<RoutineScheduler>(clock_)),
      activeScene_(std::make_unique<Scene>("")),
      persistent_(std::make_unique<Scene>("DontDestroyOnLoad")),
      previous_(current_),
      serial_(++g_worldsMade) {
  current_ = this;
}

World::~World() {
  routines_->StopAll();
  // Tear down without callbacks: the world is going away with everything in it.
  for (auto& go : objects_)
    if (go) {
      for (auto& c : go->components_) c->handle_->obj = nullptr;
      go->handle_->obj = nullptr;
    }
  components_.clear();
  objects_.clear();
  current_ = previous_;
}

GameObject* World::CreateObject(std::string name, Transform* parent) {
  auto go = std::unique_ptr<GameObject>(new GameObject());
  GameObject* raw = go.get();
  raw->name_ = std::move(name);
  raw->scene_ = activeScene_.get();
  raw->slot_ = objects_.size();
  objects_.push_back(std::move(go));
  auto t = std::make_unique<Transform>();
  Transform* tr = t.get();
  tr->gameObject_ = raw;
  tr->transform_ = tr;
  tr->awoken_ = true;
  tr->started_ = true;
  raw->transform_ = tr;
  // Room for the transform and a few more, so the usual object grows its list once.
  raw->components_.reserve(4);
  raw->components_.push_back(std::move(t));
  if (parent) {
    tr->parent_ = parent;
    parent->children_.push_back(tr);
    tr->TouchStructure();
    raw->activeInHierarchy_ = parent->gameObject()->activeInHierarchy_;
    if (parent->gameObject()->destroyRequested()) raw->destroyRequested_ = true;
  }
  return raw;
}

void World::RegisterComponent(Component* c, std::function<void()> init) {
  c->slot_ = components_.size();
  c->order_ = ++nextOrder_;
  c->registered_ = true;
  components_.push_back(c);
  if (c->gameObject_->destroyRequested()) c->destroyRequested_ = true;
  if (batchDepth_ > 0) {
    batch_.emplace_back(c, std::move(init));
    return;
  }
  Wake(c, init);
}

void World::EndBatch() {
  if (batchDepth_ == 0 || --batchDepth_ > 0) return;
  auto pending = Borrow(batchSpare_);
  pending.swap(batch_);
  std::vector<Ref<Component>> refs = Borrow(wakeSpare_);
  refs.reserve(pending.size());
  for (auto& [c, init] : pending) refs.emplace_back(c);
  for (std::size_t i = 0; i < pending.size(); ++i)
    if (Component* c = refs[i].get()) Wake(c, pending[i].second);
  GiveBack(wakeSpare_, std::move(refs));
  GiveBack(batchSpare_, std::move(pending));
}

void World::Wake(Component* c, const std::function<void()>& init) {
  if (c->gameObject_->destroyRequested()) c->destroyRequested_ = true;
  if (init) init();
  c->awoken_ = true;
  c->Awake();
  // Destroyed during its own Awake: nothing more but OnDestroy.
  if (c->destroyRequested()) return;
  pendingStart_.push_back(c);
  if (c->isActiveAndEnabled() && !c->enabledCalled_) {
    c->enabledCalled_ = true;
    c->OnEnable();
  }
}

void World::ProcessStarts() {
  if (pendingStart_.empty()) return;
  // Start may create objects; those wait for the next pass.
  std::vector<Component*> batch = Borrow(startSpare_);
  batch.swap(pendingStart_);
  ++g_startPasses;
  for (std::size_t i = 0; i < batch.size(); ++i) {
    Component* c = batch[i];
    if (!c->handle_->obj || c->destroyRequested() || c->started_) continue;
    if (!c->isActiveAndEnabled()) continue;
    c->started_ = true;
    c->Start();
    c->unusedSteps_ |= g_stepHabits.Unused(&typeid(*c));
    SyncSteps(c);
  }
  --g_startPasses;
  // One queued again by an earlier Start of this pass, then started in it, would only be passed over.
  if (!pendingStart_.empty()) std::erase_if(pendingStart_, [](const Component* c) { return c->started_; });
  GiveBack(startSpare_, std::move(batch));
}

void World::SyncSteps(Component* c) {
  const bool live = c->registered_ && c->started_ && c->enabled_ && !c->destroyRequested() &&
                    c->gameObject_->activeInHierarchy_ && c->handle_->obj;
  for (int i = 0; i < kStepCount; ++i) {
    const unsigned char bit = static_cast<unsigned char>(1u << i);
    const bool want = live && !(c->unusedSteps_ & bit);
    if (want && !(c->inSteps_ & bit)) JoinStep(i, c);
    else if (!want && (c->inSteps_ & bit)) LeaveStep(i, c);
  }
}

namespace {
bool EarlierThan(const auto& e, std::uint64_t order) { return e.order < order; }
}  // namespace

void World::JoinStep(int index, Component* c) {
  StepList& list = steps_[index];
  c->inSteps_ |= static_cast<unsigned char>(1u << index);
  const StepList::Entry entry{c->order_, c};
  // Without holes no entry has its place (it is not in the list), so there is nothing to find.
  if (!list.running && !list.holes) {
    if (list.joining.empty() && (list.entries.empty() || list.entries.back().order < c->order_)) {
      list.entries.push_back(entry);
      // An outer walk of this list may be under a nested step that cleared `running`.
      ++g_stepMoves;
    } else
      list.joining.push_back(entry);
    return;
  }
  // A component newer than every entry (most are: they join when they start) has no place there.
  auto it = list.entries.empty() || list.entries.back().order < c->order_
                ? list.entries.end()
                : std::lower_bound(list.entries.begin(), list.entries.end(), c->order_, EarlierThan<StepList::Entry>);
  // A component that left and comes back takes its old place again.
  if (it != list.entries.end() && it->order == c->order_) {
    it->c = c;
    return;
  }
  if (!list.running) {
    if (it == list.entries.end() && list.joining.empty()) {
      list.entries.push_back(entry);
      ++g_stepMoves;
    } else {
      list.joining.push_back(entry);
    }
    return;
  }
  const auto at = static_cast<std::size_t>(it - list.entries.begin());
  list.entries.insert(it, entry);
  ++g_stepMoves;
  // Joining before the one being called: that one keeps its turn, the newcomer waits for the
  // next run, as it would in a walk over every component in creation order.
  if (at <= list.cursor) ++list.cursor;
}

void World::LeaveStep(int index, Component* c) {
  StepList& list = steps_[index];
  c->inSteps_ &= static_cast<unsigned char>(~(1u << index));
  auto it = std::lower_bound(list.entries.begin(), list.entries.end(), c->order_, EarlierThan<StepList::Entry>);
  if (it != list.entries.end() && it->order == c->order_) {
    it->c = nullptr;
    list.holes = true;
    return;
  }
  // Not merged yet; the latest joins are the likeliest to leave again.
  for (auto j = list.joining.rbegin(); j != list.joining.rend(); ++j)
    if (j->c == c) {
      list.joining.erase(std::next(j).base());
      return;
    }
}

void World::MergeJoins(StepList& list) {
  if (list.joining.empty()) return;
  ++g_stepMoves;
  std::vector<StepList::Entry>& in = list.joining;
  const auto byOrder = [](const StepList::Entry& a, const StepList::Entry& b) { return a.order < b.order; };
  // A tree switched on joins in creation order, mostly.
  if (!std::is_sorted(in.begin(), in.end(), byOrder)) std::sort(in.begin(), in.end(), byOrder);
  // From the back, so only the entries after the first newcomer move, each once, in runs.
  std::vector<StepList::Entry>& e = list.entries;
  auto kept = static_cast<std::ptrdiff_t>(e.size());
  e.resize(e.size() + in.size());
  auto out = static_cast<std::ptrdiff_t>(e.size());
  for (auto j = in.rbegin(); j != in.rend(); ++j) {
    // Newcomers are mostly newer than every entry, which then all stay where they are.
    const auto from = kept == 0 || e[static_cast<std::size_t>(kept - 1)].order < j->order
                          ? e.begin() + kept
                          : std::lower_bound(e.begin(), e.begin() + kept, j->order, EarlierThan<StepList::Entry>);
    const auto run = e.begin() + kept - from;
    std::move_backward(from, e.begin() + kept, e.begin() + out);
    out -= run;
    kept -= run;
    e[static_cast<std::size_t>(--out)] = *j;
  }
  in.clear();
}

// Inlined into Step, where each call site's step is known and its call is a plain virtual one.
[[gnu::always_inline]] inline void World::RunStep(int index, void (Component::*fn)()) {
  StepList& list = steps_[index];
  const unsigned char bit = static_cast<unsigned char>(1u << index);
  MergeJoins(list);
  list.running = true;
  // The walk keeps its place and the list's extent in registers and reads them back only when a
  // callback moved entries (a join inserts, which also moves the place).
  StepList::Entry* data = list.entries.data();
  std::size_t size = list.entries.size();
  for (std::size_t i = 0; i < size; ++i) {
    Component* c = data[i].c;
    if (!c) continue;
    list.cursor = i;
    const std::uint64_t moves = g_stepMoves;
    (c->*fn)();
    if (g_stepMoves != moves) {
      i = list.cursor;
      data = list.entries.data();
      size = list.entries.size();
    }
    // The class does not have the step (the base marked it): it is not visited for it again.
    if (c->unusedSteps_ & bit && (c->inSteps_ & bit)) {
      g_stepHabits.Learn(&typeid(*c), bit);
      if (i < size && data[i].c == c) {
        data[i].c = nullptr;
        list.holes = true;
        c->inSteps_ &= static_cast<unsigned char>(~bit);
      } else {
        LeaveStep(index, c);
      }
    }
  }
  list.running = false;
  if (list.holes) {
    std::erase_if(list.entries, [](const StepList::Entry& e) { return e.c == nullptr; });
    list.holes = false;
    ++g_stepMoves;
  }
}

void World::Step() {
  World* saved = current_;
  current_ = this;
  Clock& k = clock_;
  const double dt = Clock::kFrameSeconds;
  k.frameCount++;
  k.unscaledDeltaTime = static_cast<float>(dt);
  k.unscaledTime += dt;
  k.deltaTime = static_cast<float>(dt * k.timeScale);
  k.time += dt * k.timeScale;

  // 2. fixed steps, in scaled time
  ProcessStarts();
  k.fixedAccumulator += dt * k.timeScale;
  while (k.fixedAccumulator + 1e-9 >= k.fixedStep) {
    k.fixedAccumulator -= k.fixedStep;
    k.fixedTime += k.fixedStep;
    k.inFixedStep = true;
    RunStep(0, &Component::FixedUpdate);
    EachSystem(systems_, systemSpare_, [](System* s) { s->AfterFixedUpdate(); });
    k.inFixedStep = false;
  }
  // 3. Update
  ProcessStarts();
  RunStep(1, &Component::Update);
  // 4. routines and delayed calls
  routines_->RunDue();
  // 5. LateUpdate, then animation systems
  RunStep(2, &Component::LateUpdate);
  EachSystem(systems_, systemSpare_, [](System* s) { s->AfterLateUpdate(); });
  // 6. render
  EachSystem(systems_, systemSpare_, [](System* s) { s->Render(); });
  // 7. destruction, then a pending scene load
  ProcessDestroys();
  ApplyPendingScene();
  Compact();
  current_ = saved;
}

void World::Destroy(Object* obj, float delay) {
  if (!obj || !obj->handle_->obj) return;
  if (delay > 0.f) {
    static std::uint64_t seq = 0;
    delayed_.push_back(Delayed{clock_.time + delay, ++seq, Ref<Object>(obj)});
    return;
  }
  if (obj->destroyRequested_) return;
  if (auto* go = AsGameObject(obj)) {
    go->transform_->TouchStructure();
    std::vector<GameObject*> stack = Borrow(destroySpare_);
    stack.push_back(go);
    while (!stack.empty()) {
      GameObject* g = stack.back();
      stack.pop_back();
      g->destroyRequested_ = true;
      for (auto& c : g->components_) {
        c->destroyRequested_ = true;
        if (c->inSteps_) SyncSteps(c.get());
        if (c->mayHaveRoutines_) routines_->StopOwner(c.get());
      }
      for (Transform* ch : g->transform_->children_) stack.push_back(ch->gameObject());
    }
    GiveBack(destroySpare_, std::move(stack));
  } else if (auto* c = dynamic_cast<Component*>(obj)) {
    if (ComponentCast<Transform>(c)) {
      Log::Warn("[world] a Transform cannot be destroyed on its own; destroy its object");
      return;
    }
    c->destroyRequested_ = true;
    if (c->inSteps_) SyncSteps(c);
    if (c->gameObject_ && c->gameObject_->transform_) c->gameObject_->transform_->TouchStructure();
    if (c->mayHaveRoutines_) routines_->StopOwner(c);
  }
  destroyQueue_.push_back(obj);
}

void World::DestroyComponentNow(Component* c) {
  if (!c->handle_->obj) return;
  if (c->gameObject_ && c->gameObject_->transform_ && c->gameObject_->transform_ != c)
    c->gameObject_->transform_->TouchStructure();
  if (c->enabledCalled_) {
    c->enabledCalled_ = false;
    c->OnDisable();
  }
  // Most components never start a routine: they skip the scheduler's owner lookup.
  if (c->mayHaveRoutines_) routines_->StopOwner(c);
  for (int i = 0; i < kStepCount; ++i)
    if (c->inSteps_ & (1u << i)) LeaveStep(i, c);
  // Every component's transform_ is its object's Transform, so only a Transform points at itself.
  const bool isTransform = c->transform_ == c;
  if (c->awoken_ && !isTransform) c->OnDestroy();
  if (c->mayHaveRoutines_) routines_->StopOwner(c);  // in case OnDestroy started one
  // A component still waiting for its Start (one on an inactive object) is freed with its object;
  // the waiting list must not keep its address. Nor one started while waiting again (switched off
  // and on by an earlier Start of the same pass), which only a pass under way still holds.
  if (!c->started_ || g_startPasses > 0) std::erase(pendingStart_, c);
  if (c->registered_ && c->slot_ < components_.size() && components_[c->slot_] == c) {
    components_[c->slot_] = nullptr;
    ++componentHoles_;
  }
  c->handle_->obj = nullptr;
}

void World::DestroyNow(GameObject* go) {
  if (!go->handle_->obj) return;
  // Children first, so a parent's OnDestroy still finds nothing half-gone below it.
  EachChild(go->transform_->children_, [this](Transform* k) { DestroyNow(k->gameObject()); });
  for (auto& c : go->components_) DestroyComponentNow(c.get());
  go->transform_->DetachFromParent();
  go->handle_->obj = nullptr;
  if (go->slot_ < objects_.size() && objects_[go->slot_].get() == go) {
    objects_[go->slot_].reset();
    ++objectHoles_;
  }
}

void World::ProcessDestroys() {
  // Delayed destroys whose time has come join this frame's destruction.
  if (!delayed_.empty()) {
    std::vector<Delayed> keep;
    std::vector<Delayed> due;
    for (auto& d : delayed_) (d.deadline <= clock_.time + 1e-9 ? due : keep).push_back(d);
    delayed_ = std::move(keep);
    std::sort(due.begin(), due.end(), [](const Delayed& a, const Delayed& b) {
      return a.deadline != b.deadline ? a.deadline < b.deadline : a.seq < b.seq;
    });
    for (auto& d : due)
      if (Object* o = d.target.get()) Destroy(o, 0.f);
  }
  while (!destroyQueue_.empty()) {
    std::vector<Ref<Object>> refs = Borrow(g_destroySpare);
    refs.assign(destroyQueue_.begin(), destroyQueue_.end());
    destroyQueue_.clear();
    for (auto& r : refs) {
      Object* o = r.get();
      if (!o) continue;
      if (auto* go = AsGameObject(o)) {
        DestroyNow(go);
      } else if (auto* c = dynamic_cast<Component*>(o)) {
        GameObject* owner = c->gameObject_;
        DestroyComponentNow(c);
        auto& list = owner->components_;
        for (auto it = list.begin(); it != list.end(); ++it)
          if (it->get() == c) { list.erase(it); break; }
      }
    }
    GiveBack(g_destroySpare, std::move(refs));
  }
}

void World::Compact() {
  if (objectHoles_ == 0 && componentHoles_ == 0) return;
  if (objectHoles_ * 4 < objects_.size() && componentHoles_ * 4 < components_.size()) return;
  objectHoles_ = componentHoles_ = 0;
  std::size_t w = 0;
  for (std::size_t i = 0; i < objects_.size(); ++i)
    if (objects_[i]) {
      objects_[i]->slot_ = w;
      if (w != i) objects_[w] = std::move(objects_[i]);
      ++w;
    }
  objects_.resize(w);
  w = 0;
  for (std::size_t i = 0; i < components_.size(); ++i)
    if (components_[i]) {
      components_[i]->slot_ = w;
      components_[w++] = components_[i];
    }
  components_.resize(w);
  std::erase_if(pendingStart_, [](Component* c) { return !c->handle_->obj; });
}

void World::DontDestroyOnLoad(GameObject* go) {
  if (!go) return;
  Transform* root = go->transform_->root();
  root->gameObject()->scene_ = persistent_.get();
}

void World::ApplyPendingScene() {
  if (scenes_.pending_.empty()) return;
  std::string name = std::move(scenes_.pending_);
  scenes_.pending_.clear();
  for (auto& go : objects_)
    if (go && !go->transform_->parent_ && go->scene_ != persistent_.get()) Destroy(go.get());
  ProcessDestroys();
  Compact();
  activeScene_ = std::make_unique<Scene>(name);
  scenes_.active_ = name;
  scenes_.builders_.at(name)();
}

bool World::LoadSceneNow(const std::string& name) {
  if (!scenes_.LoadScene(name)) return false;
  World* saved = current_;
  current_ = this;
  ApplyPendingScene();
  current_ = saved;
  return true;
}

void World::RefreshActive(GameObject* go, bool parentActive) {
  bool now = parentActive && go->activeSelf_;
  if (now != go->activeInHierarchy_) {
    go->activeInHierarchy_ = now;
    for (auto& c : go->components_)
      if (c->started_) SyncSteps(c.get());
    for (std::size_t i = 0; i < go->components_.size(); ++i) {
      Component* c = go->components_[i].get();
      if (!c->awoken_ || c->destroyRequested()) continue;
      if (now) {
        if (c->enabled_ && !c->enabledCalled_) {
          c->enabledCalled_ = true;
          if (!c->started_) pendingStart_.push_back(c);
          c->OnEnable();
        }
      } else {
        if (c->mayHaveRoutines_) routines_->StopOwner(c);
        if (c->enabledCalled_) {
          c->enabledCalled_ = false;
          c->OnDisable();
        }
      }
    }
  }
  EachChild(go->transform_->children_, [this, now](Transform* k) { RefreshActive(k->gameObject(), now); });
}

void World::OnActiveChanged(GameObject* go) {
  Transform* p = go->transform_->parent_;
  RefreshActive(go, p ? p->gameObject()->activeInHierarchy_ : true);
}

void World::OnEnabledChanged(Component* c) {
  if (c->started_) SyncSteps(c);
  if (!c->awoken_ || c->destroyRequested() || !c->gameObject_->activeInHierarchy_) return;
  if (c->enabled_ && !c->enabledCalled_) {
    c->enabledCalled_ = true;
    if (!c->started_) pendingStart_.push_back(c);
    c->OnEnable();
  } else if (!c->enabled_ && c->enabledCalled_) {
    c->enabledCalled_ = false;
    c->OnDisable();
  }
}

std::vector<GameObject*> World::Objects() const {
  std::vector<GameObject*> out;
  out.reserve(objects_.size());
  for (auto& go : objects_)
    if (go && go->handle_->obj) out.push_back(go.get());
  return out;
}

GameObject* World::Find(std::string_view name) const {
  for (auto& go : objects_)
    if (go && !go->destroyRequested_ && go->activeInHierarchy_ && go->name_ == name) return go.get();
  return nullptr;
}

template <class F>
static void ForEachLive(const std::vector<Component*>& list, F f) {
  std::vector<Component*> snap;
  for (Component* c : list)
    if (c && !c->destroyRequested()) snap.push_back(c);
  std::vector<Ref<Component>> refs(snap.begin(), snap.end());
  for (auto& r : refs)
    if (Component* c = r.get()) f(c);
}

void World::SendFocus(bool focused) { ForEachLive(components_, [&](Component* c) { c->OnApplicationFocus(focused); }); }
void World::SendPause(bool paused) { ForEachLive(components_, [&](Component* c) { c->OnApplicationPause(paused); }); }
void World::SendQuit() { ForEachLive(components_, [](Component* c) { c->OnApplicationQuit(); }); }

GameObject* NewObject(std::string name, Transform* parent) { return World::Current().CreateObject(std::move(name), parent); }
void Destroy(Object* obj, float delay) { World::Current().Destroy(obj, delay); }
void DontDestroyOnLoad(GameObject* obj) { World::Current().DontDestroyOnLoad(obj); }
bool LoadScene(const std::string& name) { return World::Current().scenes().LoadScene(name); }
const std::string& ActiveSceneName() { return World::Current().scenes().activeSceneName(); }

}  // namespace engine
