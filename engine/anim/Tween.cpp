/*
 * Changes values over time by reading a start value, easing towards an end value and writing the
 * result through a setter. The Tween functions pass a getter and setter to Generic, which builds
 * two closures for Start to store in a TweenData and register with the current AnimSystem. Step
 * advances that data until Finish writes the end value, while handles and Kill act on the same
 * shared data. Once the state has left Running, Step, Finish and Kill do nothing.
 */
#include "engine/anim/Tween.h"

#include <string>

#include "engine/anim/AnimLog.h"
#include "engine/anim/AnimSystem.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"

namespace engine {

void TweenData::Step(float dt) {
  if (state != State::Running) return;
  if (hasTarget && !target) {  // target destroyed: stop without callbacks
    state = State::Killed;
    return;
  }
  elapsed += dt;
  if (elapsed < delay) return;
  if (!started) {
    started = true;
    if (begin) begin();
  }
  // With delay 0.5, duration 2 and elapsed 1.5, run is 1.0 and apply gets the ease at 0.5. Time
  // past the delay counts even in the step that calls begin.
  float run = elapsed - delay;
  if (duration <= 0.f || run >= duration) {
    Finish();
    return;
  }
  if (apply) apply(Evaluate(ease, run / duration), false);
}

// Reached from Step when time runs out and from a completing Kill. The latter may come during the
// delay, so begin still has to run before apply. The state is Completed before the callback, so a
// Kill from inside it does nothing.
void TweenData::Finish() {
  if (state != State::Running) return;
  if (!started) {
    started = true;
    if (begin) begin();
  }
  if (apply) apply(1.f, true);
  state = State::Completed;
  if (onComplete) {
    auto fn = std::move(onComplete);  // once, even if the callback re-enters
    onComplete = nullptr;
    fn();
  }
}

TweenHandle& TweenHandle::SetEase(Ease e) {
  if (d_) d_->ease = e;
  return *this;
}
TweenHandle& TweenHandle::SetDelay(float seconds) {
  if (d_) d_->delay = seconds;
  return *this;
}
TweenHandle& TweenHandle::SetUpdate(bool realtime) {
  if (d_) d_->realtime = realtime;
  return *this;
}
TweenHandle& TweenHandle::OnComplete(std::function<void()> fn) {
  if (d_) d_->onComplete = std::move(fn);
  return *this;
}
TweenHandle& TweenHandle::SetTarget(Object* target) {
  if (d_) {
    // Kept beside the Ref to tell a destroyed target, which stops the tween, from no target at
    // all. Passing null unties the tween.
    d_->hasTarget = target != nullptr;
    d_->target = Ref<Object>(target);
  }
  return *this;
}

void TweenHandle::Kill(bool complete) {
  if (!d_ || d_->state != TweenData::State::Running) return;
  // Completing would write to the target, so a tween whose target is destroyed is only marked
  // Killed.
  if (complete && (!d_->hasTarget || d_->target)) {
    d_->Finish();
  } else {
    d_->state = TweenData::State::Killed;
  }
}

namespace {

TweenHandle Start(Object* target, float seconds, std::function<void()> begin, std::function<void(float, bool)> apply) {
  AnimSystem* sys = AnimSystem::Current();
  if (!sys) {
    AnimLog("tween started without an AnimSystem; ignored");
    return {};
  }
  auto d = std::make_shared<TweenData>();
  d->duration = seconds;
  d->begin = std::move(begin);
  d->apply = std::move(apply);
  d->hasTarget = target != nullptr;
  d->target = Ref<Object>(target);
  sys->AddTween(d);
  return TweenHandle(std::move(d));
}

template <class T, class Lerp>
TweenHandle Generic(Object* target, std::function<T()> get, std::function<void(T)> set, T to, float seconds, Lerp lerp) {
  if (!get || !set) {
    AnimLog("tween without a getter or setter; ignored");
    return {};
  }
  // Shared by both closures: begin fills it and apply reads it on later steps. At the end apply
  // writes the exact end value instead of a lerp, so no rounding or overshoot remains.
  auto from = std::make_shared<T>();
  return Start(
      target, seconds, [from, get] { *from = get(); },
      [from, set, to, lerp](float e, bool end) { set(end ? to : lerp(*from, to, e)); });
}

Vector3 LerpV3(Vector3 a, Vector3 b, float t) { return Vector3::LerpUnclamped(a, b, t); }
Vector2 LerpV2(Vector2 a, Vector2 b, float t) { return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t}; }
// Unclamped because an ease may overshoot: from 0 to 10, t = 1.1 gives 11.
float LerpF(float a, float b, float t) { return Mathf::LerpUnclamped(a, b, t); }
Color LerpC(Color a, Color b, float t) {
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}
// Overshooting eases go past the end rotation a little, as they do for positions.
Quaternion LerpQ(Quaternion a, Quaternion b, float t) {
  if (t <= 1.f && t >= 0.f) return Quaternion::Slerp(a, b, t);
  // Past the ends: extrapolate along the same arc by composing the step.
  Quaternion step = b * Quaternion::Inverse(a);
  // The step turns a into b. With a at 0 and b at 90 degrees about one axis, t = 1.1 adds a tenth
  // of the step to b, giving 99; t = -0.1 takes a tenth back from a, giving -9.
  if (t > 1.f) return Quaternion::Slerp(Quaternion::identity, step, t - 1.f) * b;
  return Quaternion::Slerp(Quaternion::identity, Quaternion::Inverse(step), -t) * a;
}

bool CheckTransform(Transform* t) {
  if (t) return true;
  AnimLog("tween on a null transform; ignored");
  return false;
}

}  // namespace

// The transform is also the tween's target, so Tween::Kill finds it and Step stops once it is
// destroyed.
TweenHandle Tween::Move(Transform* t, Vector3 to, float seconds) {
  if (!CheckTransform(t)) return {};
  Ref<Transform> r(t);
  return Generic<Vector3>(
      t, [r] { return r->position(); }, [r](Vector3 v) { r->SetPosition(v); }, to, seconds, LerpV3);
}
TweenHandle Tween::LocalMove(Transform* t, Vector3 to, float seconds) {
  if (!CheckTransform(t)) return {};
  Ref<Transform> r(t);
  return Generic<Vector3>(
      t, [r] { return r->localPosition(); }, [r](Vector3 v) { r->SetLocalPosition(v); }, to, seconds, LerpV3);
}
TweenHandle Tween::Scale(Transform* t, Vector3 to, float seconds) {
  if (!CheckTransform(t)) return {};
  Ref<Transform> r(t);
  return Generic<Vector3>(
      t, [r] { return r->localScale(); }, [r](Vector3 v) { r->SetLocalScale(v); }, to, seconds, LerpV3);
}
// The angles become one quaternion at the start, so whole turns are lost: from 0 to 350 degrees
// about y turns 10 degrees backwards.
TweenHandle Tween::Rotate(Transform* t, Vector3 toEuler, float seconds) {
  if (!CheckTransform(t)) return {};
  Ref<Transform> r(t);
  return Generic<Quaternion>(
      t, [r] { return r->rotation(); }, [r](Quaternion q) { r->SetRotation(q); }, Quaternion::Euler(toEuler), seconds,
      LerpQ);
}
TweenHandle Tween::LocalRotate(Transform* t, Vector3 toEuler, float seconds) {
  if (!CheckTransform(t)) return {};
  Ref<Transform> r(t);
  return Generic<Quaternion>(
      t, [r] { return r->localRotation(); }, [r](Quaternion q) { r->SetLocalRotation(q); },
      Quaternion::Euler(toEuler), seconds, LerpQ);
}

// Has no target, so Tween::Kill cannot find it unless SetTarget is called on the handle; KillAll
// still reaches it.
TweenHandle Tween::Float(std::function<float()> get, std::function<void(float)> set, float to, float seconds) {
  return Generic<float>(nullptr, std::move(get), std::move(set), to, seconds, LerpF);
}
TweenHandle Tween::Vec2(std::function<Vector2()> get, std::function<void(Vector2)> set, Vector2 to, float seconds) {
  return Generic<Vector2>(nullptr, std::move(get), std::move(set), to, seconds, LerpV2);
}
TweenHandle Tween::Vec3(std::function<Vector3()> get, std::function<void(Vector3)> set, Vector3 to, float seconds) {
  return Generic<Vector3>(nullptr, std::move(get), std::move(set), to, seconds, LerpV3);
}
TweenHandle Tween::Colour(std::function<Color()> get, std::function<void(Color)> set, Color to, float seconds) {
  return Generic<Color>(nullptr, std::move(get), std::move(set), to, seconds, LerpC);
}

int Tween::Kill(Object* target, bool complete) {
  AnimSystem* sys = AnimSystem::Current();
  if (!sys || !target) return 0;
  int n = 0;
  // Copy: a completion callback may start new tweens.
  auto list = sys->tweens();
  // The state is tested at each entry because an earlier callback may have stopped a later tween.
  // Tweens started by callbacks are not in the copy and keep running.
  for (auto& d : list)
    if (d->state == TweenData::State::Running && d->hasTarget && d->target.get() == target) {
      TweenHandle(d).Kill(complete);
      ++n;
    }
  return n;
}

void Tween::KillAll(bool complete) {
  AnimSystem* sys = AnimSystem::Current();
  if (!sys) return;
  auto list = sys->tweens();
  // Includes tweens without a target; the handle's Kill skips those no longer running.
  for (auto& d : list) TweenHandle(d).Kill(complete);
}

}  // namespace engine
