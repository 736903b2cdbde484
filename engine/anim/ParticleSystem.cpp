#include "engine/anim/ParticleSystem.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/anim/WorldProjection.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/math/Quaternion.h"

namespace engine {

// Each time the object is shown again (pooled effects), the effect starts over.
void ParticleSystem::OnEnable() {
  AnimatedOn(this);
  if (!playOnAwake) return;
  particles_.clear();
  emitting_ = false;
  Play(false);
}

Rng& ParticleSystem::rng() {
  if (randomSeed == 0) return Random::Shared();
  if (!ownRng_) ownRng_ = std::make_unique<Rng>(randomSeed);
  return *ownRng_;
}

std::vector<ParticleSystem*> ParticleSystem::Family(bool withChildren) {
  if (!withChildren) return {this};
  auto all = GetComponentsInChildren<ParticleSystem>(true);
  if (std::find(all.begin(), all.end(), this) == all.end()) all.insert(all.begin(), this);
  return all;
}

void ParticleSystem::Play(bool withChildren) {
  for (ParticleSystem* p : Family(withChildren)) {
    if (p->emitting_) continue;
    p->emitting_ = true;
    p->cycleTime_ = 0.0;
    p->emittedInCycle_ = 0;
    p->begun_ = false;
    p->stopPending_ = true;
  }
}

void ParticleSystem::Stop(bool withChildren, bool clear) {
  for (ParticleSystem* p : Family(withChildren)) {
    p->emitting_ = false;
    if (clear) p->particles_.clear();
    // Reported on the next advance, which also covers a system that had nothing left.
  }
}

void ParticleSystem::Clear(bool withChildren) {
  for (ParticleSystem* p : Family(withChildren)) p->particles_.clear();
}

void ParticleSystem::Emit(int count) {
  if (count <= 0) return;
  stopPending_ = true;
  const std::size_t room = static_cast<std::size_t>(std::max(0, maxParticles - particleCount()));
  const std::size_t n = std::min(static_cast<std::size_t>(count), room);
  if (n == 0) return;
  // One growth for the whole burst, still doubling so that emission by rate stays amortised.
  if (particles_.capacity() < particles_.size() + n)
    particles_.reserve(std::max(particles_.size() + n, 2 * particles_.capacity()));
  // The transform and the cone are the same for every particle of one call.
  const Vector3 at = transform()->position();
  const Quaternion turn = transform()->rotation();
  const float cosMax = Mathf::Cos(Mathf::Clamp(spreadAngle, 0.f, 180.f) * Mathf::Deg2Rad);
  Rng& r = rng();
  for (std::size_t i = 0; i < n; ++i) EmitOne(r, at, turn, cosMax);
}

void ParticleSystem::EmitOne(Rng& r, Vector3 at, Quaternion turn, float cosMax) {
  Particle p;
  p.position = at;
  // A direction within spreadAngle of the transform's up.
  float cz = r.Range(cosMax, 1.f);
  float sz = Mathf::Sqrt(Mathf::Max(0.f, 1.f - cz * cz));
  float phi = r.Range(0.f, 2.f * Mathf::PI);
  Vector3 local{sz * Mathf::Cos(phi), cz, sz * Mathf::Sin(phi)};
  p.velocity = turn * local * startSpeed.Pick(r);
  p.size = startSize.Pick(r);
  p.lifetime = startLifetime.Pick(r);
  float k = r.value();
  p.color = {startColorMin.r + (startColorMax.r - startColorMin.r) * k,
             startColorMin.g + (startColorMax.g - startColorMin.g) * k,
             startColorMin.b + (startColorMax.b - startColorMin.b) * k,
             startColorMin.a + (startColorMax.a - startColorMin.a) * k};
  particles_.push_back(p);
}

void ParticleSystem::Advance(float deltaTime, float unscaledDeltaTime) {
  const float dt = std::max(0.f, useUnscaledTime ? unscaledDeltaTime : deltaTime);
  // Age and move the living first, so particles born this frame start where they were emitted.
  // One pass: the spent are dropped as they age, the others close up in order.
  const Vector3 g{0.f, -9.81f * gravityModifier, 0.f};
  const Vector3 pull = g * dt;
  std::size_t kept = 0;
  for (std::size_t i = 0, n = particles_.size(); i < n; ++i) {
    Particle& p = particles_[i];
    p.age += dt;
    p.velocity += pull;
    p.position += p.velocity * dt;
    if (p.age >= p.lifetime) continue;
    if (kept != i) particles_[kept] = p;
    ++kept;
  }
  particles_.resize(kept);

  if (emitting_) {
    // Without a length a looping system emits by rate for ever and a one-shot ends at once.
    const double len = duration > 0.f ? duration : (loop ? std::numeric_limits<double>::infinity() : 0.0);
    double start = cycleTime_;
    double end = start + dt;
    bool inclusive = !begun_;
    begun_ = true;
    for (int guard = 0; guard < 10000; ++guard) {
      double stop = std::min(end, len);
      for (const ParticleBurst& b : bursts) {
        double t = b.time;
        if ((inclusive ? t < start : t <= start) || t > stop) continue;
        Emit(b.count);
      }
      // Counted from the cycle time, so a full cycle emits exactly rate x duration.
      auto due = static_cast<std::int64_t>(std::floor(std::max(0.f, emissionRate) * stop));
      if (due > emittedInCycle_) {
        Emit(static_cast<int>(due - emittedInCycle_));
        emittedInCycle_ = due;
      }
      if (end < len) {
        cycleTime_ = end;
        break;
      }
      if (!loop) {
        cycleTime_ = len;
        emitting_ = false;
        break;
      }
      end -= len;
      start = 0.0;
      emittedInCycle_ = 0;
      inclusive = true;
    }
  }
  if (!emitting_ && particles_.empty() && stopPending_) {
    stopPending_ = false;
    onStopped.Invoke();
  }
}

float ParticleSystem::SortDepth(const Camera& camera) const {
  return PlaceOnScreen(camera, transform()->position()).depth;
}

void ParticleSystem::DrawWorld(Renderer& r, const Camera& camera) {
  for (const Particle& p : particles_) {
    ScreenPlacement at = PlaceOnScreen(camera, p.position);
    if (!at.visible) continue;
    float px = p.size * at.pixelsPerUnit;
    Color c = p.color;
    if (fadeOut && p.lifetime > 0.f) c.a *= Mathf::Clamp01(1.f - p.age / p.lifetime);
    Rect rect{at.point.x - px * 0.5f, at.point.y - px * 0.5f, px, px};
    if (sprite.empty()) r.FillRect(rect, c);
    else r.DrawSprite(sprite, rect, c);
  }
}

}  // namespace engine
