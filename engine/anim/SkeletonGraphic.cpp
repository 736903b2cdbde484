#include "engine/anim/SkeletonGraphic.h"

namespace engine {

void SkeletonGraphic::Advance(float deltaTime, float unscaledDeltaTime) {
  float dt = useUnscaledTime ? unscaledDeltaTime : deltaTime;
  if (tint_.flashLeft > 0.f) tint_.flashLeft -= dt;
  state_.Update(dt);
}

void SkeletonGraphic::Draw(Renderer& r, Rect rect) const {
  const SkeletonData* data = state_.data();
  if (!data || data->size.y <= 0.f || rect.h <= 0.f) return;
  float ppu = rect.h / data->size.y;
  DrawSkeleton(r, *data, ComputePose(state_), {rect.x + rect.w * 0.5f, rect.y + rect.h}, ppu, {1.f, 1.f}, flipX, tint_);
}

}  // namespace engine
