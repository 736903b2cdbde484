/*
 * Runs routines on one shared component that is created on demand, and calls a completion callback
 * after each. Launch passes through Instance to Play, which wraps the routine in ThenCall and
 * returns the wrapper's handle. That handle is the one to give to Stop or Finish, which do the
 * same thing.
 */
#include "tilemap/DelayedStepLauncher.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "tilemap/ActionExtensions.h"

namespace tilemap {

namespace {
// Both parameters are taken by value so that they live in the coroutine's frame; references would
// dangle once Play has returned and the routine is still waiting.
engine::Routine ThenCall(engine::Routine routine, std::function<void()> onCompleted) {
  co_await routine;
  ActionExtensions::SafeInvoke(onCompleted);
}
}  // namespace

DelayedStepLauncher& DelayedStepLauncher::Instance() {
  if (DelayedStepLauncher* cached = CachedInstance.get()) return *cached;
  engine::GameObject* go = engine::NewObject("DelayedStepLauncher");
  engine::DontDestroyOnLoad(go);
  DelayedStepLauncher* launcher = go->AddComponent<DelayedStepLauncher>();
  // Cached so that later calls, and the static Stop and Finish, reach this same launcher.
  CachedInstance = launcher;
  return *launcher;
}

engine::RoutineHandle DelayedStepLauncher::Launch(engine::Routine routine, std::function<void()> onCompleted) {
  return Instance().Play(std::move(routine), std::move(onCompleted));
}

engine::RoutineHandle DelayedStepLauncher::Play(engine::Routine routine, std::function<void()> onCompleted) {
  return StartRoutine(ThenCall(std::move(routine), std::move(onCompleted)));
}

// No launcher yet means nothing runs: none is made just to stop nothing.
void DelayedStepLauncher::Finish(engine::RoutineHandle handle) { Finish(CachedInstance.get(), handle); }
void DelayedStepLauncher::Stop(engine::RoutineHandle handle) { Stop(CachedInstance.get(), handle); }

void DelayedStepLauncher::Finish(DelayedStepLauncher* launcher, engine::RoutineHandle handle) {
  Stop(launcher, handle);
}

void DelayedStepLauncher::Stop(DelayedStepLauncher* launcher, engine::RoutineHandle handle) {
  // Stops the wrapper, so the code after its co_await is not reached and the callback stays
  // silent.
  if (launcher) launcher->StopRoutine(handle);
}

}  // namespace tilemap
