/*
 * Forwards each static call to the current world's clock, looked up anew every time, so results
 * follow a change of world.
 */
#include "engine/time/Time.h"

#include "engine/core/World.h"

namespace engine {

static Clock& C() { return World::Current().clock(); }

float Time::deltaTime() { return C().inFixedStep ? C().fixedDeltaTime : C().deltaTime; }
float Time::unscaledDeltaTime() { return C().unscaledDeltaTime; }
float Time::time() { return static_cast<float>(C().time); }
double Time::timeAsDouble() { return C().time; }
float Time::unscaledTime() { return static_cast<float>(C().unscaledTime); }
float Time::timeScale() { return C().timeScale; }
// Written so that NaN also fails the comparison and becomes 0, as negative scales do.
void Time::SetTimeScale(float scale) { C().timeScale = scale > 0.f ? scale : 0.f; }
float Time::fixedDeltaTime() { return C().fixedDeltaTime; }
std::int64_t Time::frameCount() { return C().frameCount; }

}  // namespace engine
