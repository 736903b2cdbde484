#include "engine/anim/SkeletonPose.h"

#include <cmath>

#include "engine/math/Mathf.h"

namespace engine {

namespace {
constexpr float kTau = 2.f * Mathf::PI;
constexpr float kLunge = 0.25f;  // body units forward at the peak

float AttackPeak(const SkeletonAnimationData& anim) {
  for (const auto& e : anim.events)
    if (e.name == "attack") return e.time;
  return anim.duration * 0.4f;
}
}  // namespace

SkeletonPose PoseAt(const SkeletonAnimationData& anim, double time) {
  SkeletonPose p;
  const float dur = anim.duration > 0.f ? anim.duration : 1.f;
  const float t = static_cast<float>(time);
  const float u = Mathf::Clamp01(t / dur);
  switch (anim.pose) {
    case PoseKind::Still: break;
    case PoseKind::Idle: {
      float s = Mathf::Sin(kTau * u);
      p.offset.y = 0.02f * (s + 1.f);
      p.scale = {1.f - 0.015f * s, 1.f + 0.025f * s};
      break;
    }
    case PoseKind::Run: {
      // Two hops a cycle.
      float hop = Mathf::Abs(Mathf::Sin(kTau * u));
      p.offset.y = 0.1f * hop;
      p.scale = {1.f + 0.04f * (1.f - hop), 1.f - 0.04f * (1.f - hop)};
      p.tilt = 6.f;
      break;
    }
    case PoseKind::Attack: {
      float peak = Mathf::Clamp(AttackPeak(anim), 0.f, dur);
      float x;
      if (t < peak && peak > 0.f) {
        float a = t / peak;
        // A small wind-up back, then the strike forward, fastest at the end.
        x = -0.06f * Mathf::Sin(Mathf::PI * a) + kLunge * a * a * a;
      } else {
        float rest = dur - peak;
        float b = rest > 0.f ? Mathf::Clamp01((t - peak) / rest) : 1.f;
        x = kLunge * (1.f - b) * (1.f - b);
      }
      p.offset.x = x;
      p.tilt = 12.f * x / kLunge;
      break;
    }
    case PoseKind::Hit: {
      p.offset.x = -0.05f * Mathf::Sin(t * 40.f) * (1.f - u);
      p.tilt = -6.f * (1.f - u);
      break;
    }
  }
  return p;
}

SkeletonPose ComputePose(const AnimationState& state) {
  for (int i = state.trackCount() - 1; i >= 0; --i) {
    const TrackEntry* e = state.GetCurrent(i);
    if (!e || e->missing || !e->data || e->delay > 0.0) continue;
    return PoseAt(*e->data, e->animationTime());
  }
  return {};
}

void DrawSkeleton(Renderer& r, const SkeletonData& data, const SkeletonPose& pose, Vector2 feet, float ppu,
                  Vector2 bodyScale, bool flipX, const SkeletonTint& tint) {
  const float facing = flipX ? -1.f : 1.f;
  const float w = data.size.x * ppu * bodyScale.x * pose.scale.x;
  const float h = data.size.y * ppu * bodyScale.y * pose.scale.y;
  const float unit = data.size.y * ppu * bodyScale.y;  // pixels per body unit
  Vector2 base{feet.x + pose.offset.x * unit * facing, feet.y - pose.offset.y * unit};
  const float rot = pose.tilt * facing;
  // Until the renderer takes a black point for rectangles, the flash shows as a brightened tint.
  Color black = tint.effectiveBlack();
  Color c = tint.color;
  if (!(black == Color::Black())) {
    c = {c.r + (1.f - c.r) * black.r, c.g + (1.f - c.g) * black.g, c.b + (1.f - c.b) * black.b, c.a};
  }
  if (!data.body.empty()) r.DrawSprite(data.body, Rect{base.x - w * 0.5f, base.y - h, w, h}, c, rot, flipX);
  for (const SkeletonPart& part : data.parts) {
    float pw = part.size.x * ppu * bodyScale.x;
    float ph = part.size.y * ppu * bodyScale.y;
    Vector2 at{base.x + part.attach.x * unit * facing, base.y - part.attach.y * h};
    r.DrawSprite(part.sprite, Rect{at.x - pw * 0.5f, at.y - ph * 0.5f, pw, ph}, c, rot, flipX);
  }
}

}  // namespace engine
