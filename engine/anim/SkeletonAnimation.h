#pragma once
#include <memory>

#include "engine/anim/AnimSystem.h"
#include "engine/anim/SkeletonPose.h"
#include "engine/anim/SkeletonState.h"
#include "engine/render/RenderSystem.h"

namespace engine {

// A skeletal unit in the world: drawn as sprites facing the camera with a procedural pose. A
// negative x scale of the transform flips it.
class SkeletonAnimation : public WorldDrawable, public Animated {
 public:
  bool useUnscaledTime = false;
  int order = 0;  // sorting order among world sprites

  void SetSkeletonData(std::shared_ptr<const SkeletonData> data) { state_.SetData(std::move(data)); }
  const SkeletonData* skeletonData() const { return state_.data(); }
  AnimationState& state() { return state_; }
  const AnimationState& state() const { return state_; }
  float timeScale() const { return state_.timeScale; }
  void SetTimeScale(float s) { state_.timeScale = s; }

  Color color() const { return tint_.color; }
  void SetColor(Color c) { tint_.color = c; }
  Color black() const { return tint_.black; }
  void SetBlack(Color c) { tint_.black = c; }  // the "_Black" tint
  // A short hit flash: the dark parts turn `c` for `seconds` of the skeleton's clock.
  void Flash(Color c = Color::White(), float seconds = 0.1f);
  const SkeletonTint& tint() const { return tint_; }

  SkeletonPose pose() const { return ComputePose(state_); }
  bool flipped() const;

  void OnEnable() override { AnimatedOn(this); }
  void OnDisable() override { AnimatedOff(); }
  void Advance(float deltaTime, float unscaledDeltaTime) override;
  WorldLayer worldLayer() const override { return WorldLayer::Sprite; }
  int sortingOrder() const override { return order; }
  float SortDepth(const Camera& camera) const override;
  void DrawWorld(Renderer& r, const Camera& camera) override;

 private:
  AnimationState state_;
  SkeletonTint tint_;
};

}  // namespace engine
