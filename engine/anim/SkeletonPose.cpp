#include "engine/anim/SkeletonPose.h"

#include <array>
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
    case PoseKind::Spin: {
      // Eases out to rest; the feet move so that the body's centre stays where it is.
      const float left = 1.f - u;
      p.tilt = 360.f * anim.turns * (1.f - left * left * left);
      const float rad = p.tilt * Mathf::Deg2Rad;
      p.offset = {-0.5f * Mathf::Sin(rad), 0.5f * (1.f - Mathf::Cos(rad))};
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

namespace {

// Corners (image top left, top right, bottom right, bottom left) of a box given relative to the
// feet, turned clockwise by `rotDeg` about the feet; mirrored boxes swap left and right.
std::array<Vector2, 4> Quad(Vector2 feet, float left, float right, float top, float bottom, float rotDeg, bool flipX) {
  float rad = rotDeg * Mathf::Deg2Rad;
  float cs = Mathf::Cos(rad), sn = Mathf::Sin(rad);
  auto at = [&](float x, float y) { return Vector2{feet.x + x * cs - y * sn, feet.y + x * sn + y * cs}; };
  if (flipX) return {at(right, top), at(left, top), at(left, bottom), at(right, bottom)};
  return {at(left, top), at(right, top), at(right, bottom), at(left, bottom)};
}

}  // namespace

void DrawSkeleton(Renderer& r, const SkeletonData& data, const SkeletonPose& pose, Vector2 feet, float ppu,
                  Vector2 bodyScale, bool flipX, const SkeletonTint& tint) {
  const float facing = flipX ? -1.f : 1.f;
  const float w = data.size.x * ppu * bodyScale.x * pose.scale.x;
  const float h = data.size.y * ppu * bodyScale.y * pose.scale.y;
  const float unit = data.size.y * ppu * bodyScale.y;  // pixels per body unit
  const Vector2 base{feet.x + pose.offset.x * unit * facing, feet.y - pose.offset.y * unit};
  const float rot = pose.tilt * facing;
  const Color black = tint.effectiveBlack();
  if (!data.body.empty())
    r.DrawSpriteQuad(data.body, Quad(base, -w * 0.5f, w * 0.5f, -h, 0.f, rot, flipX), tint.color, black);
  // The part's centre turns with the body; the part turns about it by its own angle as well.
  const float rad = rot * Mathf::Deg2Rad, cs = Mathf::Cos(rad), sn = Mathf::Sin(rad);
  for (const SkeletonPart& part : data.parts) {
    float pw = part.size.x * ppu * bodyScale.x;
    float ph = part.size.y * ppu * bodyScale.y;
    float cx = part.attach.x * unit * facing, cy = -part.attach.y * h;
    const Vector2 centre{base.x + cx * cs - cy * sn, base.y + cx * sn + cy * cs};
    r.DrawSpriteQuad(part.sprite, Quad(centre, -pw * 0.5f, pw * 0.5f, -ph * 0.5f, ph * 0.5f, rot + part.rotation * facing, flipX),
                     tint.color, black);
  }
}

}  // namespace engine
