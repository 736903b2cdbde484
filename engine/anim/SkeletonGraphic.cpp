/*
 * Shows a skeleton inside a canvas rectangle. Awake loads the named skeleton and starts its
 * animation, Advance moves the state on, and both ways of drawing end in DrawTinted, which fits
 * the body to the rectangle's height.
 */
#include "engine/anim/SkeletonGraphic.h"

#include <algorithm>

#include "engine/anim/AnimLog.h"
#include "engine/ui/Canvas.h"

namespace engine {

void SkeletonGraphic::Awake() {
  Graphic::Awake();
  // Data set before Awake wins over skeletonName.
  if (!skeletonName.empty() && !state_.data()) {
    auto data = SkeletonData::Load(skeletonName);
    if (!data) {
      AnimLog("canvas skeleton '" + skeletonName + "' not found");
      return;
    }
    // Must come before SetAnimation, as setting data clears the tracks.
    SetSkeletonData(std::move(data));
  }
  if (!startingAnimation.empty() && state_.data()) state_.SetAnimation(0, startingAnimation, startingLoop);
}

void SkeletonGraphic::Advance(float deltaTime, float unscaledDeltaTime) {
  float dt = useUnscaledTime ? unscaledDeltaTime : deltaTime;
  if (tint_.flashLeft > 0.f) tint_.flashLeft -= dt;
  state_.Update(dt);
}

void SkeletonGraphic::Draw(const UIDrawContext& ctx) {
  RectTransform* rt = rectTransform();
  if (!rt) return;
  // The box spans the rect's corners on the reference screen; the rect's x axis pointing left
  // (a negative x scale here or above) turns the skeleton round.
  auto k = rt->CanvasCorners();
  Vector2 p[4];
  for (int i = 0; i < 4; ++i) p[i] = ctx.canvas.CanvasToReference(k[i]);
  float x0 = std::min({p[0].x, p[1].x, p[2].x, p[3].x}), x1 = std::max({p[0].x, p[1].x, p[2].x, p[3].x});
  float y0 = std::min({p[0].y, p[1].y, p[2].y, p[3].y}), y1 = std::max({p[0].y, p[1].y, p[2].y, p[3].y});
  bool mirrored = p[3].x < p[0].x;
  Color c = DrawColor(ctx.alpha);
  if (c.a <= 0.f) return;
  // Two flips cancel out: a mirrored rect with flipX set faces the normal way.
  DrawTinted(ctx.renderer, {x0, y0, x1 - x0, y1 - y0}, mirrored != flipX, c);
}

void SkeletonGraphic::DrawTinted(Renderer& r, Rect rect, bool flip, Color c) const {
  const SkeletonData* data = state_.data();
  if (!data || data->size.y <= 0.f || rect.h <= 0.f) return;
  // Only the height sets the scale: a 200 pixel rect and a body 2 units high give 100 pixels per
  // unit, and a wide body may stick out sideways.
  float ppu = rect.h / data->size.y;
  // A copy, so the canvas alpha never builds up in tint_.
  SkeletonTint tint = tint_;
  tint.color = c;
  DrawSkeleton(r, *data, ComputePose(state_), {rect.x + rect.w * 0.5f, rect.y + rect.h}, ppu, {1.f, 1.f}, flip, tint);
}

}  // namespace engine
