/*
 * Plays a skeleton in the world. Advance moves the flash timer and the animation state on one
 * chosen clock, and DrawWorld turns the current pose into sprites at the transform's screen
 * position. The state's timeScale does not slow the flash.
 */
#include "engine/anim/SkeletonAnimation.h"

#include "engine/anim/WorldProjection.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"

namespace engine {

void SkeletonAnimation::Flash(Color c, float seconds) {
  tint_.flashColor = c;
  tint_.flashLeft = seconds;
}

bool SkeletonAnimation::flipped() const { return transform()->lossyScale().x < 0.f; }

void SkeletonAnimation::Advance(float deltaTime, float unscaledDeltaTime) {
  float dt = useUnscaledTime ? unscaledDeltaTime : deltaTime;
  if (tint_.flashLeft > 0.f) tint_.flashLeft -= dt;
  state_.Update(dt);
}

float SkeletonAnimation::SortDepth(const Camera& camera) const {
  return PlaceOnScreen(camera, transform()->position()).depth;
}

void SkeletonAnimation::DrawWorld(Renderer& r, const Camera& camera) {
  const SkeletonData* data = state_.data();
  if (!data) return;
  ScreenPlacement at = PlaceOnScreen(camera, transform()->position());
  if (!at.visible) return;
  Vector3 s = transform()->lossyScale();
  // The sign of x goes into flipped(), so the scale is passed without it; a negative y does not
  // turn the body over.
  DrawSkeleton(r, *data, pose(), at.point, at.pixelsPerUnit, {Mathf::Abs(s.x), Mathf::Abs(s.y)}, flipped(), tint_);
}

}  // namespace engine
