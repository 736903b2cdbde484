#pragma once
#include <string>

#include "engine/anim/SkeletonAnimation.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "units/FigureParts.h"

// A unit's skeleton: the engine's skeletal animation on the body object, seen through what the
// unit and its states need of it.
class FigureSkeleton : public engine::Component, public IFigureSkeleton {
 public:
  // Adds the skeletal animation of content/skeletons/<dataName>.json to the object. A missing
  // skeleton logs a line and leaves an empty one: its animations complete at once and raise no events.
  void Setup(const std::string& dataName);
  engine::SkeletonAnimation* Animation() const { return animation_.get(); }

  void SetAnimation(int track, const std::string& name, bool loop) override;
  bool HasEvent(const std::string& name) const override;
  engine::Event<const std::string&>& AnimationEvent() override { return event_; }
  void AddAnimation(int track, const std::string& name, bool loop, float delay) override;
  void SetTimeScale(float scale) override;
  float TimeScale() const override;
  std::string CurrentAnimation(int track) const override;

  // Adds the skeletal animation of a skeleton data asset to a unit's body object.
  static IFigureSkeleton* Make(engine::GameObject& body, const std::string& dataName);

 private:
  engine::Ref<engine::SkeletonAnimation> animation_;
  engine::Event<const std::string&> event_;
};
