#pragma once
#include "engine/anim/SkeletonState.h"
#include "engine/math/Vector2.h"
#include "engine/render/Color.h"
#include "engine/render/Renderer.h"

namespace engine {

// The body's procedural pose, in body units (1 = the body's height): x toward the facing, y up.
struct SkeletonPose {
  Vector2 offset;
  Vector2 scale{1.f, 1.f};
  float tilt = 0.f;  // degrees of forward lean
};

// The pose of the state's top-most playing track at its current time.
SkeletonPose ComputePose(const AnimationState& state);
// The pose of one animation at a time within it. The attack lunge peaks at the "attack" event
// (or at 40 % of the clip when it has none).
SkeletonPose PoseAt(const SkeletonAnimationData& anim, double time);

// Colours of a skeleton: `color` multiplies the art, `black` is what its dark parts turn into
// (black leaves the art as it is, white makes a silhouette); a flash overrides black briefly.
struct SkeletonTint {
  Color color = Color::White();
  Color black = Color::Black();
  Color flashColor = Color::White();
  float flashLeft = 0.f;
  Color effectiveBlack() const { return flashLeft > 0.f ? flashColor : black; }
};

// Draws the body and its parts with their feet at `feet` (renderer pixels, top-left origin).
void DrawSkeleton(Renderer& r, const SkeletonData& data, const SkeletonPose& pose, Vector2 feet, float pixelsPerUnit,
                  Vector2 bodyScale, bool flipX, const SkeletonTint& tint);

}  // namespace engine
