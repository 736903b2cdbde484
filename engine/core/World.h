#pragma once
#include <cassert>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/ComponentCast.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/time/Time.h"

namespace engine {

class RoutineScheduler;

// A service that joins the frame at fixed points (physics, animation, rendering).
class System {
 public:
  virtual ~System() = default;
  virtual void AfterFixedUpdate() {}  // each fixed step, after FixedUpdate (trigger contacts)
  virtual void AfterLateUpdate() {}   // tweens, animations and particles advance
  virtual void Render() {}
};

// Owns every object and runs the frame:
//   1 input (collected by the caller before Step)
//   2 FixedUpdate steps with system fixed steps
//   3 Update
//   4 routines and delayed calls whose wait ran out, in deadline order
//   5 LateUpdate, then systems advance
//   6 render
//   7 deferred destruction, then a pending scene load
// One world is current at a time; engine free functions act on it.
class World {
 public:
  World();
  ~World();
  World(const World&) = delete;
  World& operator=(const World&) = delete;

  // Asked on nearly every engine call, so kept in the header.
  static World& Current() {
    assert(current_ && "no current World");
    return *current_;
  }
  static bool HasCurrent() { return current_ != nullptr; }
  // Unique to this world in the process: a mark kept across worlds names its world by this, as a
  // later world may be made where a freed one was.
  std::uint64_t serial() const { return serial_; }

  Clock& clock() { return clock_; }
  SceneManager& scenes() { return scenes_; }
  RoutineScheduler& routines() { return *routines_; }

  // Runs one frame of kFrameSeconds (times the time scale) of game time.
  void Step();
  // Builds the scene now (used at start-up, before the first frame).
  bool LoadSceneNow(const std::string& name);

  GameObject* CreateObject(std::string name, Transform* parent = nullptr);
  void Destroy(Object* obj, float delay = 0.f);
  void DontDestroyOnLoad(GameObject* obj);

  Scene* activeScene() const { return activeScene_.get(); }
  Scene* persistentScene() const { return persistent_.get(); }

  // Every live object (not yet really destroyed), in creation order.
  std::vector<GameObject*> Objects() const;
  GameObject* Find(std::string_view name) const;  // first active object of that name
  template <class T> T* FindObjectOfType(bool includeInactive = false) const;
  template <class T> std::vector<T*> FindObjectsOfType(bool includeInactive = false) const;

  void AddSystem(System* s) { systems_.push_back(s); }
  void RemoveSystem(System* s) { std::erase(systems_, s); }

  // Application focus, pause and quit, to every live component.
  void SendFocus(bool focused);
  void SendPause(bool paused);
  void SendQuit();

  // While a batch is open, new components are attached but their Awake and OnEnable wait for the
  // batch to close, so a template's whole tree exists (with its references resolved) before any
  // of its components wakes. Batches nest.
  void BeginBatch() { ++batchDepth_; }
  void EndBatch();

  // Called by GameObject and Component.
  void RegisterComponent(Component* c, std::function<void()> init);
  void OnActiveChanged(GameObject* go);
  void OnEnabledChanged(Component* c);

 private:
  struct Delayed;
  void Wake(Component* c, const std::function<void()>& init);
  void ProcessStarts();
  // Each step's list holds, in creation order, the components that take that step now: started,
  // enabled, active in the hierarchy, not being destroyed, and of a class that has the step.
  struct StepList {
    struct Entry {
      std::uint64_t order;
      Component* c;  // null once it left; compacted after the step has run
    };
    std::vector<Entry> entries;
    // Joined while the step was not running, merged in by order before it runs: a tree switched on
    // joins in one pass, which one insert each into the middle made quadratic.
    std::vector<Entry> joining;
    std::size_t cursor = 0;  // the entry being called while the step runs
    bool running = false;
    bool holes = false;
  };
  static constexpr int kStepCount = 3;
  void RunStep(int index, void (Component::*fn)());
  // Brings the component's place in the step lists in line with its state.
  void SyncSteps(Component* c);
  void JoinStep(int index, Component* c);
  void LeaveStep(int index, Component* c);
  static void MergeJoins(StepList& list);
  void RefreshActive(GameObject* go, bool parentActive);
  void ProcessDestroys();
  void DestroyNow(GameObject* go);
  void DestroyComponentNow(Component* c);
  void Compact();
  void ApplyPendingScene();

  Clock clock_;
  SceneManager scenes_;
  std::unique_ptr<RoutineScheduler> routines_;
  std::vector<std::unique_ptr<GameObject>> objects_;  // creation order; null once destroyed
  std::vector<Component*> components_;                // creation order; null once destroyed
  StepList steps_[kStepCount];                        // FixedUpdate, Update, LateUpdate
  std::uint64_t nextOrder_ = 0;
  // Components to start. One on an inactive object or disabled is dropped: switching it on
  // queues it again.
  std::vector<Component*> pendingStart_;
  std::vector<Object*> destroyQueue_;
  std::vector<Delayed> delayed_;
  std::vector<System*> systems_;
  std::unique_ptr<Scene> activeScene_;
  std::unique_ptr<Scene> persistent_;
  int batchDepth_ = 0;
  std::vector<std::pair<Component*, std::function<void()>>> batch_;
  // Emptied buffers kept for the next pass over them, so a frame allocates none: a pass takes the
  // spare (a pass inside it, from a callback, finds none and makes its own) and gives it back.
  std::vector<System*> systemSpare_;
  std::vector<Component*> startSpare_;
  std::vector<std::pair<Component*, std::function<void()>>> batchSpare_;
  std::vector<Ref<Component>> wakeSpare_;
  std::vector<GameObject*> destroySpare_;
  // Freed places in the lists, squeezed out once they are a quarter of a list: a fight frees a few
  // objects most frames, and walking every place for those few cost more than skipping holes.
  std::size_t objectHoles_ = 0, componentHoles_ = 0;
  World* previous_ = nullptr;
  std::uint64_t serial_;
  static inline World* current_ = nullptr;
};

// Free functions on the current world.
GameObject* NewObject(std::string name, Transform* parent = nullptr);
void Destroy(Object* obj, float delay = 0.f);
void DontDestroyOnLoad(GameObject* obj);
bool LoadScene(const std::string& name);
const std::string& ActiveSceneName();

template <class T> T* World::FindObjectOfType(bool includeInactive) const {
  for (Component* c : components_)
    if (c && !c->destroyRequested() && (includeInactive || c->gameObject()->activeInHierarchy()))
      if (T* t = ComponentCast<T>(c)) return t;
  return nullptr;
}
template <class T> std::vector<T*> World::FindObjectsOfType(bool includeInactive) const {
  std::vector<T*> out;
  for (Component* c : components_)
    if (c && !c->destroyRequested() && (includeInactive || c->gameObject()->activeInHierarchy()))
      if (T* t = ComponentCast<T>(c)) out.push_back(t);
  return out;
}
template <class T> T* FindObjectOfType(bool includeInactive = false) {
  return World::Current().FindObjectOfType<T>(includeInactive);
}
template <class T> std::vector<T*> FindObjectsOfType(bool includeInactive = false) {
  return World::Current().FindObjectsOfType<T>(includeInactive);
}

}  // namespace engine
