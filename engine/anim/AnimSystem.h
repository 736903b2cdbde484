#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/World.h"

namespace engine {

class Component;
struct TweenData;

// Something that moves with time in phase 5 of the frame (animators, skeletons, particles).
// Implemented by components, which advance only while they are active and enabled. Many of them
// wait switched off, so the frame visits only those switched on: the component's OnEnable calls
// AnimatedOn and its OnDisable AnimatedOff (a subclass that overrides either calls its base's).
class Animated {
 public:
  Animated();
  virtual ~Animated();
  Animated(const Animated&) = delete;
  Animated& operator=(const Animated&) = delete;

  // Game seconds (already scaled by Time::timeScale) and real seconds of this frame.
  virtual void Advance(float deltaTime, float unscaledDeltaTime) = 0;

 protected:
  void AnimatedOn(Component* self);
  void AnimatedOff();

 private:
  friend class AnimSystem;
  std::uint64_t order_;  // construction order, the order things advance in
  bool listed_ = false;
};

// Advances tweens and every Animated component after LateUpdate. One per world, joined to it by
// EngineWorld. The most recently made, still alive, is Current(); tweens are started on it.
class AnimSystem : public System {
 public:
  AnimSystem();
  ~AnimSystem() override;
  AnimSystem(const AnimSystem&) = delete;
  AnimSystem& operator=(const AnimSystem&) = delete;

  static AnimSystem* Current();

  void AfterLateUpdate() override;
  // Runs one step with explicit times (the frame calls AfterLateUpdate).
  void Advance(float deltaTime, float unscaledDeltaTime);

  // Tween storage, used by the Tween facade.
  void AddTween(std::shared_ptr<TweenData> tween);
  const std::vector<std::shared_ptr<TweenData>>& tweens() const { return tweens_; }
  std::size_t activeTweenCount() const;

 private:
  void AdvanceAnimated(float deltaTime, float unscaledDeltaTime);
  void AdvanceTweens(float deltaTime, float unscaledDeltaTime);

  AnimSystem* previous_ = nullptr;
  std::vector<std::shared_ptr<TweenData>> tweens_;
};

}  // namespace engine
