/*
 * Carries out a component's enable switch and its routine calls by passing them to the current
 * World and that world's routine scheduler. The delayed calls are small coroutines that go through
 * StartRoutine, so its conditions hold for them too.
 */
#include "engine/core/Component.h"
#include "engine/data/Log.h"


#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/time/RoutineScheduler.h"

namespace engine {

const std::string& Component::name() const {
  // Static because the function returns a reference, which must outlive the call when there is no
  // object.
  static const std::string empty;
  return gameObject_ ? gameObject_->name() : empty;
}

void Component::SetEnabled(bool on) {
  if (enabled_ == on) return;
  // Set before the world is told, so that isActiveAndEnabled() already gives the new answer there.
  enabled_ = on;
  if (gameObject_ && gameObject_->transform()) gameObject_->transform()->TouchStructure();
  if (World::HasCurrent()) World::Current().OnEnabledChanged(this);
}

RoutineHandle Component::StartRoutine(Routine routine) {
  // A disabled component on an active object may still start routines; it is the object being
  // inactive that refuses them.
  if (!isActiveAndEnabled() && !(gameObject_ && gameObject_->activeInHierarchy())) {
    Log::Warn("[routine] not started: object '", name(), "' is inactive");
    return {};
  }
  if (destroyRequested()) return {};
  return World::Current().routines().Start(this, std::move(routine));
}

void Component::StopRoutine(RoutineHandle handle) { World::Current().routines().Stop(handle); }

void Component::StopAllRoutines() { World::Current().routines().StopOwner(this); }

namespace {
// Both parameters are by value: the coroutine frame keeps its own copies, which outlive the
// caller's across the wait.
Routine InvokeOnce(float delay, std::function<void()> fn) {
  co_await Wait(delay);
  fn();
}
Routine InvokeLoop(float delay, float period, std::function<void()> fn) {
  co_await Wait(delay);
  // With delay 2 and period 0.5, the calls fall due at about 2, 2.5 and 3.
  for (;;) {
    fn();
    co_await Wait(period);
  }
}
}  // namespace

RoutineHandle Component::Invoke(float delay, std::function<void()> fn) {
  return StartRoutine(InvokeOnce(delay, std::move(fn)));
}

RoutineHandle Component::InvokeRepeating(float delay, float period, std::function<void()> fn) {
  return StartRoutine(InvokeLoop(delay, period, std::move(fn)));
}

}  // namespace engine
