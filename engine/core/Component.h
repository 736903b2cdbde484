#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/time/Routine.h"

namespace engine {

class GameObject;
class Transform;
class Collider;
class Collider2D;

// A behaviour attached to a GameObject. Every callback is optional.
//   Awake      once, at creation, even when the object is inactive
//   OnEnable   each time it becomes active in the hierarchy and enabled
//   Start      once, before its first Update, after every object created that frame had Awake
//   FixedUpdate, Update, LateUpdate  only while active in the hierarchy and enabled
//   OnDisable, OnDestroy
// Within one phase components are called in creation order.
class Component : public Object {
 public:
  Component() = default;
  ~Component() override = default;

  GameObject* gameObject() const { return gameObject_; }
  Transform* transform() const { return transform_; }
  const std::string& name() const;

  bool enabled() const { return enabled_; }
  void SetEnabled(bool on);
  // Defined with GameObject (GameObject.h), which every user of a component's object includes.
  inline bool isActiveAndEnabled() const;

  template <class T> T* GetComponent() const;
  template <class T> std::vector<T*> GetComponents() const;
  template <class T> T* GetComponentInChildren(bool includeInactive = false) const;
  template <class T> std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
  template <class T> T* GetComponentInParent(bool includeInactive = false) const;

  // Routines owned by this component. They stop for good when it is destroyed or its object
  // becomes inactive. StartRoutine runs the routine at once up to its first wait.
  RoutineHandle StartRoutine(Routine routine);
  void StopRoutine(RoutineHandle handle);
  void StopAllRoutines();
  // Delayed calls in game time, as small routines owned by this component.
  RoutineHandle Invoke(float delay, std::function<void()> fn);
  RoutineHandle InvokeRepeating(float delay, float period, std::function<void()> fn);

  // Lifecycle, called by the World.
  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  // The base steps only mark themselves unused: a component whose class does not override a step
  // is not visited for it again (most components have none of the three).
  virtual void FixedUpdate() { unusedSteps_ |= kFixedUpdateStep; }
  virtual void Update() { unusedSteps_ |= kUpdateStep; }
  virtual void LateUpdate() { unusedSteps_ |= kLateUpdateStep; }
  static constexpr unsigned char kFixedUpdateStep = 1, kUpdateStep = 2, kLateUpdateStep = 4;
  virtual void OnDisable() {}
  virtual void OnDestroy() {}

  // Trigger contacts, reported each fixed step by the physics system. As with the steps, the base
  // callbacks mark themselves unused: a contact is not delivered to a component again for one its
  // class does not override (units hear none, and stand in most contacts).
  virtual void OnTriggerEnter(Collider*) { unusedTriggers_ |= kTriggerEnter; }
  virtual void OnTriggerStay(Collider*) { unusedTriggers_ |= kTriggerStay; }
  virtual void OnTriggerExit(Collider*) { unusedTriggers_ |= kTriggerExit; }
  virtual void OnTriggerEnter2D(Collider2D*) { unusedTriggers_ |= kTriggerEnter2D; }
  virtual void OnTriggerStay2D(Collider2D*) { unusedTriggers_ |= kTriggerStay2D; }
  virtual void OnTriggerExit2D(Collider2D*) { unusedTriggers_ |= kTriggerExit2D; }
  static constexpr unsigned char kTriggerEnter = 1, kTriggerStay = 2, kTriggerExit = 4, kTriggerEnter2D = 8,
                                 kTriggerStay2D = 16, kTriggerExit2D = 32;
  // False once the callback was found to be the base one.
  bool HearsTrigger(unsigned char callback) const { return !(unusedTriggers_ & callback); }

  // Application focus and pause, delivered to every live component.
  virtual void OnApplicationFocus(bool) {}
  virtual void OnApplicationPause(bool) {}
  virtual void OnApplicationQuit() {}

 private:
  friend class World;
  friend class GameObject;
  friend class RoutineScheduler;
  GameObject* gameObject_ = nullptr;
  Transform* transform_ = nullptr;  // its object's, kept: asked on every hot path
  unsigned char unusedSteps_ = 0;
  unsigned char unusedTriggers_ = 0;
  bool enabled_ = true;
  bool awoken_ = false;
  bool started_ = false;
  bool enabledCalled_ = false;  // OnEnable delivered and OnDisable not yet
  std::size_t slot_ = 0;        // index in the world's creation-ordered list
  std::uint64_t order_ = 0;     // creation order, which the step lists keep
  unsigned char inSteps_ = 0;   // the steps whose lists hold this component
  bool registered_ = false;
  // Set when it starts a routine, cleared when its routines are stopped: most components never
  // start one, and their destruction then skips the scheduler's owner lookup.
  bool mayHaveRoutines_ = false;
};

}  // namespace engine

