/*
 * Drives an object's Transform and alpha from one current clip. Play selects a state, resets the
 * clock and shows the first pose; Advance then moves the clock, fires the events it passes and
 * applies the pose. Callbacks may call Play or Stop in the middle of a step, so both raise
 * serial_, and Advance gives up its step when the number has changed.
 */
#include "engine/anim/Animator.h"

#include <algorithm>
#include <string>

#include "engine/anim/AnimLog.h"
#include "engine/core/Transform.h"

namespace engine {

void Animator::AddState(std::shared_ptr<const AnimationClip> clip) {
  if (!clip) {
    AnimLog("animator " + name() + ": null clip ignored");
    return;
  }
  // The name is copied out first because the clip pointer is moved in the same call.
  std::string n = clip->name;
  AddState(std::move(n), std::move(clip));
}

void Animator::AddState(std::string stateName, std::shared_ptr<const AnimationClip> clip) {
  if (!clip) {
    AnimLog("animator " + name() + ": null clip ignored for state " + stateName);
    return;
  }
  // An existing state of this name gets the new clip, but one already playing keeps its old clip
  // in clip_ until the next Play.
  states_[std::move(stateName)] = std::move(clip);
}

bool Animator::HasState(std::string_view stateName) const { return states_.find(stateName) != states_.end(); }

void Animator::Play(std::string_view stateName) {
  auto it = states_.find(stateName);
  if (it == states_.end()) {
    AnimLog("animator " + name() + ": no state " + std::string(stateName));
    return;
  }
  // The resting position is taken once, before the first offset is applied. Taken again later it
  // would include an offset: rest 5 plus offset 2 gives 7, and the next clip would start from
  // there.
  if (!it->second->position.empty() && !haveRest_) {
    restPosition_ = transform()->localPosition();
    haveRest_ = true;
  }
  clip_ = it->second;
  state_ = it->first;
  local_ = 0.0;
  loops_ = 0;
  begun_ = false;
  finished_ = false;
  ++serial_;
  Apply(0.0);
}

void Animator::Stop() {
  finished_ = true;
  ++serial_;
}

float Animator::normalizedTime() const {
  if (!clip_) return 0.f;
  // With length 2, three loops done and 0.5 into the fourth, this gives (3 * 2 + 0.5) / 2 = 3.25.
  return static_cast<float>((static_cast<double>(loops_) * clip_->length + local_) / clip_->length);
}

void Animator::OnEvent(std::string eventName, std::function<void()> fn) {
  handlers_[std::move(eventName)].push_back(std::move(fn));
}

void Animator::Awake() {
  for (const std::string& clipName : clips) {
    auto clip = AnimationClip::Load(clipName);
    if (clip) AddState(clipName, std::move(clip));
    else AnimLog("animator " + name() + ": no clip " + clipName);
  }
}

void Animator::OnEnable() {
  AnimatedOn(this);
  if (!defaultState.empty()) Play(defaultState);
}

void Animator::Advance(float deltaTime, float unscaledDeltaTime) {
  if (!clip_ || finished_) return;
  std::shared_ptr<const AnimationClip> clip = clip_;  // kept while callbacks run
  const std::uint64_t serial = serial_;
  const double len = clip->length;
  double remaining = static_cast<double>(useUnscaledTime ? unscaledDeltaTime : deltaTime) * speed;
  // A negative speed holds the clip where it is instead of playing it backwards.
  if (remaining < 0.0) remaining = 0.0;
  double start = local_;
  bool inclusive = !begun_;
  begun_ = true;
  // A frame longer than many cycles of a tiny looping clip still ends; the cap only bounds the work.
  for (int guard = 0; guard < 10000; ++guard) {
    double end = start + remaining;
    double stop = std::min(end, len);
    for (const ClipEvent& e : clip->events) {
      double et = e.time;
      // The start of a step is excluded unless the cycle has just begun, so an event on a boundary
      // fires once: with steps 0 to 0.5 and 0.5 to 1, an event at 0.5 belongs to the first.
      if ((inclusive ? et < start : et <= start) || et > stop) continue;
      auto h = handlers_.find(e.name);
      if (h == handlers_.end()) continue;
      auto fns = h->second;  // a handler may register more
      for (auto& fn : fns) {
        if (fn) fn();
        if (serial_ != serial) return;  // the state was changed by the callback
      }
    }
    if (end < len) {
      local_ = end;
      break;
    }
    if (!clip->loop) {
      local_ = len;
      finished_ = true;
      Apply(len);
      // Called last, with the state already finished and posed, so a Play made by the callback
      // stands.
      if (onEnd_) onEnd_(state_);
      return;
    }
    ++loops_;
    local_ = 0.0;
    if (onEnd_) {
      onEnd_(state_);
      if (serial_ != serial) return;
    }
    // The time past the end carries into the next cycle: with length 1, a start of 0.9 and a step
    // of 0.3, events up to 1 fire and then 0.2 remains.
    remaining = end - len;
    start = 0.0;
    inclusive = true;
  }
  Apply(local_);
}

void Animator::Apply(double t) {
  if (!clip_) return;
  float ft = static_cast<float>(t);
  Transform* tr = transform();
  if (!clip_->position.empty()) tr->SetLocalPosition(restPosition_ + clip_->position.Sample(ft));
  if (!clip_->scale.empty()) tr->SetLocalScale(clip_->scale.Sample(ft));
  if (!clip_->rotation.empty()) tr->SetLocalEulerAngles(clip_->rotation.Sample(ft));
  if (!clip_->alpha.empty() && alphaSetter) alphaSetter(clip_->alpha.Sample(ft).x);
}

}  // namespace engine
