#pragma once
#include <functional>
#include <memory>

#include "engine/anim/Ease.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/render/Color.h"

namespace engine {

class CanvasGroup;
class Graphic;
class RectTransform;
class Transform;

// One running tween. Start values are read when the delay has run out, so a tween queued behind
// another starts from wherever the first one left the value.
struct TweenData {
  enum class State { Running, Completed, Killed };
  float duration = 0.f;
  float delay = 0.f;
  float elapsed = 0.f;  // includes the delay
  Ease ease = Ease::OutQuad;
  bool realtime = false;
  bool started = false;
  State state = State::Running;
  bool hasTarget = false;
  Ref<Object> target;
  std::function<void()> begin;              // captures the start value
  std::function<void(float, bool)> apply;   // eased progress; true at the very end
  std::function<void()> onComplete;

  void Step(float dt);
  void Finish();  // end value, then OnComplete
};

// A handle on a tween; copies share the tween. A default handle refers to nothing.
class TweenHandle {
 public:
  TweenHandle() = default;
  explicit TweenHandle(std::shared_ptr<TweenData> d) : d_(std::move(d)) {}

  TweenHandle& SetEase(Ease e);
  TweenHandle& SetDelay(float seconds);
  TweenHandle& SetUpdate(bool realtime);  // true: real time, unaffected by the time scale
  TweenHandle& OnComplete(std::function<void()> fn);
  // Ties the tween to an object: it stops silently once the object is destroyed, and
  // Tween::Kill(object) finds it.
  TweenHandle& SetTarget(Object* target);

  // Stops the tween; with complete, the value jumps to its end and OnComplete runs.
  void Kill(bool complete = false);
  bool IsActive() const { return d_ && d_->state == TweenData::State::Running; }
  bool IsComplete() const { return d_ && d_->state == TweenData::State::Completed; }

 private:
  std::shared_ptr<TweenData> d_;
};

// Starting tweens on the current AnimSystem. Durations are seconds of game time unless
// SetUpdate(true). Without an AnimSystem a tween logs one line and does nothing.
struct Tween {
  static TweenHandle Move(Transform* t, Vector3 to, float seconds);
  static TweenHandle LocalMove(Transform* t, Vector3 to, float seconds);
  static TweenHandle Scale(Transform* t, Vector3 to, float seconds);
  static TweenHandle Scale(Transform* t, float to, float seconds) { return Scale(t, Vector3{to, to, to}, seconds); }
  // Euler degrees (z, then x, then y); turns the short way between the two rotations.
  static TweenHandle Rotate(Transform* t, Vector3 toEuler, float seconds);
  static TweenHandle LocalRotate(Transform* t, Vector3 toEuler, float seconds);

  // Canvas motion (the UI side, in UIMotion.cpp): the alpha of a graphic's colour (Image, Text,
  // a canvas skeleton) or of a group, and a rect's anchored position. Each is tied to its
  // component, so it stops silently once that is destroyed; a null component logs and does nothing.
  static TweenHandle Fade(Graphic* g, float to, float seconds);
  static TweenHandle Fade(CanvasGroup* g, float to, float seconds);
  static TweenHandle AnchorPos(RectTransform* rt, Vector2 to, float seconds);

  static TweenHandle Float(std::function<float()> get, std::function<void(float)> set, float to, float seconds);
  static TweenHandle Vec2(std::function<Vector2()> get, std::function<void(Vector2)> set, Vector2 to, float seconds);
  static TweenHandle Vec3(std::function<Vector3()> get, std::function<void(Vector3)> set, Vector3 to, float seconds);
  static TweenHandle Colour(std::function<Color()> get, std::function<void(Color)> set, Color to, float seconds);

  // Every running tween of the target; with complete, each jumps to its end and completes.
  // Returns how many were stopped.
  static int Kill(Object* target, bool complete = false);
  static void KillAll(bool complete = false);
};

// The generic float tween, for thin wrappers such as alpha fades.
inline TweenHandle TweenFloat(std::function<float()> get, std::function<void(float)> set, float to, float seconds) {
  return Tween::Float(std::move(get), std::move(set), to, seconds);
}

}  // namespace engine
