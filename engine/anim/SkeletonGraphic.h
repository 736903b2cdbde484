#pragma once
#include <memory>

#include "engine/anim/AnimSystem.h"
#include "engine/anim/SkeletonPose.h"
#include "engine/anim/SkeletonState.h"
#include "engine/core/Component.h"
#include "engine/render/Renderer.h"

namespace engine {

// A skeleton on the canvas: the same animation state, drawn into a screen rectangle that the
// canvas gives it (the feet at the bottom centre, the body filling the height).
class SkeletonGraphic : public Component, public Animated {
 public:
  bool useUnscaledTime = false;
  bool flipX = false;

  void SetSkeletonData(std::shared_ptr<const SkeletonData> data) { state_.SetData(std::move(data)); }
  const SkeletonData* skeletonData() const { return state_.data(); }
  AnimationState& state() { return state_; }
  float timeScale() const { return state_.timeScale; }
  void setTimeScale(float s) { state_.timeScale = s; }

  Color color() const { return tint_.color; }
  void setColor(Color c) { tint_.color = c; }
  Color black() const { return tint_.black; }
  void setBlack(Color c) { tint_.black = c; }
  void Flash(Color c = Color::White(), float seconds = 0.1f) {
    tint_.flashColor = c;
    tint_.flashLeft = seconds;
  }

  void Advance(float deltaTime, float unscaledDeltaTime) override;
  void Draw(Renderer& r, Rect rect) const;

 private:
  AnimationState state_;
  SkeletonTint tint_;
};

}  // namespace engine
