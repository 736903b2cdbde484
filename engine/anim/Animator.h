#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/AnimSystem.h"
#include "engine/anim/AnimationClip.h"
#include "engine/core/Component.h"

namespace engine {

// Plays named clips (states) on its object's Transform. Events call the callbacks registered
// for their name, in clip order, even when one frame passes several; a callback that plays
// another state stops the rest of the old state's events.
// In a template: {"type": "Animator", "fields": {"clips": ["Name"], "defaultState": "Name"}}; each
// clip (content/animations/<name>.json) becomes a state of that name when the component wakes.
class Animator : public Component, public Animated {
 public:
  std::vector<std::string> clips;
  bool useUnscaledTime = false;
  float speed = 1.f;
  std::string defaultState;  // played each time the component is enabled, when set
  // Receives the alpha curve's value (the UI points it at its group or image alpha).
  std::function<void(float)> alphaSetter;

  // The state is named after the clip unless a name is given.
  void AddState(std::shared_ptr<const AnimationClip> clip);
  void AddState(std::string stateName, std::shared_ptr<const AnimationClip> clip);
  bool HasState(std::string_view stateName) const;

  // Restarts the state from its beginning; an unknown state logs a line and changes nothing.
  void Play(std::string_view stateName);
  void Stop();  // holds the current pose; no further events

  const std::string& currentState() const { return state_; }
  bool isPlaying() const { return clip_ && !finished_; }
  // Clip time over length: grows past 1 with each loop of a looping state, stays at 1 at the
  // end of a non-looping one.
  float normalizedTime() const;

  void OnEvent(std::string eventName, std::function<void()> fn);
  // After the last frame of a non-looping state, and at each wrap of a looping one.
  void OnEnd(std::function<void(const std::string& state)> fn) { onEnd_ = std::move(fn); }

  template <class V> void Visit(V& v) {
    v("clips", clips);
    v("useUnscaledTime", useUnscaledTime);
    v("speed", speed);
    v("defaultState", defaultState);
  }

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override { AnimatedOff(); }
  void Advance(float deltaTime, float unscaledDeltaTime) override;

 private:
  void Apply(double t);

  std::map<std::string, std::shared_ptr<const AnimationClip>, std::less<>> states_;
  std::map<std::string, std::vector<std::function<void()>>, std::less<>> handlers_;
  std::function<void(const std::string&)> onEnd_;
  std::shared_ptr<const AnimationClip> clip_;
  std::string state_;
  double local_ = 0.0;  // time within the current cycle
  std::int64_t loops_ = 0;
  bool begun_ = false;  // first step includes events at time 0
  bool finished_ = false;
  std::uint64_t serial_ = 0;  // bumped by Play and Stop
  bool haveRest_ = false;
  Vector3 restPosition_;
};

}  // namespace engine
