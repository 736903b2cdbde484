/*
 * Flies batches of particles along curves to a target that is looked up again on every step.
 * EmitFrom gives each particle its own control point; Advance runs one clock per batch, and
 * launch, position and arrival all follow from that clock and the particle's index. Since arrivals
 * go in index order, arrivedCount alone separates the landed from the rest. DrawWorld and the
 * overlay added by Awake share DrawFlyers, each serving one of the two spaces.
 */
#include "engine/anim/HomingEmitter.h"

#include <algorithm>

#include "engine/anim/AnimLog.h"
#include "engine/anim/Ease.h"
#include "engine/anim/WorldProjection.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/ui/Canvas.h"

namespace engine {

// Draws a screen-space emitter's particles after the canvases, so they fly over the panels.
class HomingOverlay : public Drawable {
 public:
  Ref<HomingEmitter> owner;
  void Draw(Renderer& r) override {
    if (HomingEmitter* e = owner.get(); e && e->isActiveAndEnabled() && e->screenSpace) e->DrawFlyers(r, nullptr);
  }
};

void HomingEmitter::Awake() {
  // The overlay is added only here, so screenSpace has to be set before Awake: DrawWorld skips
  // screen-space emitters, and the overlay is what draws them.
  if (!screenSpace) return;
  gameObject()->AddComponent<HomingOverlay>([this](HomingOverlay& o) {
    o.owner = this;
    o.drawOrder = 100;
  });
}

Vector3 HomingEmitter::Place(const Transform* t) const {
  const Vector3 p = t->position();
  if (!screenSpace) return p;
  const Vector2 r = Canvas::ScreenToReference({p.x, p.y});
  return {r.x, r.y, 0.f};
}

Rng& HomingEmitter::rng() {
  if (randomSeed == 0) return Random::Shared();
  // The seed is read when the generator is first needed; changing it later to another non-zero
  // value does not restart the sequence.
  if (!ownRng_) ownRng_ = std::make_unique<Rng>(randomSeed);
  return *ownRng_;
}

void HomingEmitter::Emit(int count, ArriveFn onArrive, DoneFn onDone) {
  EmitFrom(Place(transform()), count, std::move(onArrive), std::move(onDone));
}

void HomingEmitter::EmitFrom(Vector3 from, int count, ArriveFn onArrive, DoneFn onDone) {
  if (count < 0) {
    AnimLog("homing emitter " + name() + ": negative count taken as 0");
    count = 0;
  }
  auto b = std::make_shared<Batch>();
  b->from = from;
  // With no target yet, the batch curves back to its starting point until Advance finds one.
  if (!TargetNow(&b->lastTarget)) b->lastTarget = from;
  b->count = count;
  b->onArrive = std::move(onArrive);
  b->onDone = std::move(onDone);
  Rng& r = rng();
  b->flyers.reserve(static_cast<std::size_t>(count));
  for (int i = 0; i < count; ++i) {
    // The control point lies in a random direction at half to full scatter: 0.4 to 0.8 units by
    // default, or 40 to 80 pixels in screen space.
    float a = r.Range(0.f, 2.f * Mathf::PI);
    float d = scatter * r.Range(0.5f, 1.f);
    if (screenSpace) d *= 100.f;  // world units to a comparable swing in pixels
    b->flyers.push_back({from + Vector3{Mathf::Cos(a) * d, Mathf::Sin(a) * d, 0.f}, from});
  }
  batches_.push_back(std::move(b));
}

bool HomingEmitter::TargetNow(Vector3* out) const {
  if (targetPoint) {
    *out = targetPoint();
    return true;
  }
  if (Transform* t = target.get()) {
    *out = Place(t);
    return true;
  }
  return false;
}

int HomingEmitter::inFlight() const {
  int n = 0;
  for (const auto& b : batches_) n += b->count - b->arrivedCount;
  return n;
}

std::vector<Vector3> HomingEmitter::flyingPositions() const {
  std::vector<Vector3> out;
  for (const auto& b : batches_)
    for (int i = b->arrivedCount; i < b->count; ++i) {
      if (b->clock < static_cast<double>(interval) * i) break;
      out.push_back(b->flyers[static_cast<std::size_t>(i)].position);
    }
  return out;
}

void HomingEmitter::Advance(float deltaTime, float unscaledDeltaTime) {
  const float dt = std::max(0.f, useUnscaledTime ? unscaledDeltaTime : deltaTime);
  // Batches added by a callback start next frame.
  auto list = batches_;
  // The copied list shares ownership, so a batch erased from batches_ below stays alive until its
  // callbacks have run.
  for (auto& b : list) {
    b->clock += dt;
    TargetNow(&b->lastTarget);
    const Vector3 to = b->lastTarget;
    for (int i = b->arrivedCount; i < b->count; ++i) {
      Flyer& f = b->flyers[static_cast<std::size_t>(i)];
      // With an interval of 0.05 and a flight time of 0.6, particle 4 launches at 0.2 seconds and
      // arrives at 0.8.
      double age = b->clock - static_cast<double>(interval) * i;
      if (age < 0.0) break;  // later ones launch later still
      float t = flightTime > 0.f ? Mathf::Clamp01(static_cast<float>(age / flightTime)) : 1.f;
      // The quadratic ease makes particles leave slowly and gather speed towards the target.
      float e = Evaluate(Ease::InQuad, t);
      f.position = Mathf::Bezier(b->from, f.control, f.control, to, e);
    }
    // Arrivals in index order: they launch in order and fly equally long.
    while (b->arrivedCount < b->count) {
      double age = b->clock - static_cast<double>(interval) * b->arrivedCount;
      if (age < flightTime) break;
      // Counted before the callbacks run, so inFlight() called from one of them no longer includes
      // this particle.
      int index = b->arrivedCount++;
      if (b->onArrive) b->onArrive(index);
      arrived.Invoke(index);
    }
    if (b->arrivedCount >= b->count) {
      // Removed before completion is reported, so a callback sees the batch gone. A batch of count
      // 0 passes straight to here on its first step.
      std::erase(batches_, b);
      if (b->onDone) b->onDone();
      completed.Invoke();
    }
  }
}

float HomingEmitter::SortDepth(const Camera& camera) const {
  if (screenSpace) return 0.f;
  // The whole emitter sorts at its own position, wherever its particles have got to.
  return PlaceOnScreen(camera, transform()->position()).depth;
}

void HomingEmitter::DrawWorld(Renderer& r, const Camera& camera) {
  if (!screenSpace) DrawFlyers(r, &camera);
}

void HomingEmitter::DrawFlyers(Renderer& r, const Camera* camera) const {
  for (const auto& b : batches_) {
    for (int i = b->arrivedCount; i < b->count; ++i) {
      if (b->clock < static_cast<double>(interval) * i) break;
      const Vector3 p = b->flyers[static_cast<std::size_t>(i)].position;
      // Without a camera the positions are already renderer pixels, so the scale is 1 and size
      // counts as pixels.
      ScreenPlacement at = camera ? PlaceOnScreen(*camera, p) : ScreenPlacement{{p.x, p.y}, 1.f, 0.f, true};
      if (!at.visible) continue;
      float px = size * at.pixelsPerUnit;
      Rect rect{at.point.x - px * 0.5f, at.point.y - px * 0.5f, px, px};
      if (sprite.empty()) r.FillRect(rect, color);
      else r.DrawSprite(sprite, rect, color);
    }
  }
}

}  // namespace engine
