#pragma once
#include <memory>
#include <vector>

#include "engine/core/World.h"

namespace engine {

class Component;
struct TweenData;

// Something that moves with time in phase 5 of the frame (animators, skeletons, particles).
// Implemented by components: they join the registry when constructed and leave when deleted,
// and advance only while their component is active and enabled.
class Animated {
 public:
  Animated();
  virtual ~Animated();
  Animated(const Animated&) = delete;
  Animated& operator=(const Animated&) = delete;

  // Game seconds (already scaled by Time::timeScale) and real seconds of this frame.
  virtual void Advance(float deltaTime, float unscaledDeltaTime) = 0;

 private:
  friend class AnimSystem;
  // Found once, on the first frame (the component is not yet whole while this base is built).
  Component* component_ = nullptr;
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
  void AdvanceTweens(float deltaTime, float unscaledDeltaTime);

  AnimSystem* previous_ = nullptr;
  std::vector<std::shared_ptr<TweenData>> tweens_;
};

}  // namespace engine
