#pragma once
#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/time/Routine.h"

namespace tilemap {

// Runs delayed steps for code that has no component of its own to own them.
class DelayedStepLauncher : public engine::Component {
 public:
  static inline engine::Ref<DelayedStepLauncher> CachedInstance;

  // The single launcher, made on first use (again after it was destroyed) as an object named
  // "DelayedStepLauncher" that survives scene loads.
  static DelayedStepLauncher& Instance();

  // Runs the routine on the single launcher; onCompleted (when set) once it has finished.
  static engine::RoutineHandle Launch(engine::Routine routine, std::function<void()> onCompleted = {});
  // The same on this launcher.
  engine::RoutineHandle Play(engine::Routine routine, std::function<void()> onCompleted = {});

  // Stop a routine of the single launcher, or of the given one (none: nothing happens). A stopped
  // routine never calls its onCompleted.
  static void Finish(engine::RoutineHandle handle);
  static void Stop(engine::RoutineHandle handle);
  static void Finish(DelayedStepLauncher* launcher, engine::RoutineHandle handle);
  static void Stop(DelayedStepLauncher* launcher, engine::RoutineHandle handle);
};

}  // namespace tilemap
