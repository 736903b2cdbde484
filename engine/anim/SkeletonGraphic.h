#pragma once
#include <memory>
#include <string>

#include "engine/anim/AnimSystem.h"
#include "engine/anim/SkeletonPose.h"
#include "engine/anim/SkeletonState.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Graphic.h"

namespace engine {

// A skeleton on the canvas: the same animation state as a world skeleton, drawn by the canvas
// pass in hierarchy order inside its RectTransform (the feet at the bottom centre, the body
// filling the height). `color` (with the groups' alpha) tints it; a negative x scale of the
// rect, or flipX, turns it round.
class SkeletonGraphic : public Graphic, public Animated {
 public:
  bool useUnscaledTime = false;
  bool flipX = false;
  // Template fields: the skeleton under content/skeletons/ and what it plays once awake.
  std::string skeletonName;
  std::string startingAnimation;
  bool startingLoop = true;

  template <class V> void Visit(V& v) {
    Graphic::Visit(v);
    v("skeletonName", skeletonName);
    v("startingAnimation", startingAnimation);
    v("startingLoop", startingLoop);
    v("flipX", flipX);
    v("useUnscaledTime", useUnscaledTime);
  }

  void SetSkeletonData(std::shared_ptr<const SkeletonData> data) { state_.SetData(std::move(data)); }
  const SkeletonData* skeletonData() const { return state_.data(); }
  AnimationState& state() { return state_; }
  const AnimationState& state() const { return state_; }
  float timeScale() const { return state_.timeScale; }
  void SetTimeScale(float s) { state_.timeScale = s; }

  Color black() const { return tint_.black; }
  void SetBlack(Color c) { tint_.black = c; }
  void Flash(Color c = Color::White(), float seconds = 0.1f) {
    tint_.flashColor = c;
    tint_.flashLeft = seconds;
  }

  void Awake() override;
  void OnEnable() override { AnimatedOn(this); }
  void OnDisable() override { AnimatedOff(); }
  void Advance(float deltaTime, float unscaledDeltaTime) override;
  void Draw(const UIDrawContext& ctx) override;
  // Draws into a renderer rectangle with `color` as the tint, outside any canvas.
  void Draw(Renderer& r, Rect rect) const { DrawTinted(r, rect, flipX, color); }

 private:
  void DrawTinted(Renderer& r, Rect rect, bool flip, Color c) const;

  AnimationState state_;
  SkeletonTint tint_;
};

}  // namespace engine
