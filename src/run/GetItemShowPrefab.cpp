/*
 * Flies a popup from a random launch speed to its removal. Start draws the speeds, and Update
 * hands each frame's time to Step, which brakes, then counts down and fades once both axes are
 * slow.
 */
#include "run/GetItemShowPrefab.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/math/Random.h"
#include "engine/time/Time.h"

namespace {
// Below this speed on both axes the popup counts as still and starts to fade.
constexpr float kStillSpeed = 0.1f;
}  // namespace

void GetItemShowPrefab::Start() {
  LayoutRect = gameObject()->GetComponent<engine::RectTransform>();
  XSpeed = engine::Random::Range(XSpeedOffset.x, XSpeedOffset.y);
  YSpeed = engine::Random::Range(YSpeedOffset.x, YSpeedOffset.y);
}

void GetItemShowPrefab::Update() { Step(engine::Time::deltaTime()); }

void GetItemShowPrefab::Step(float deltaTime) {
  // The clamp keeps the factor below between 0 and 1, so friction cannot reverse or raise the
  // speed. At 0.1, a YSpeed of 8 becomes 7.2 after one frame.
  const float f = std::clamp(friction, 0.f, 1.f);
  XSpeed *= 1.f - f;
  YSpeed *= 1.f - f;
  if (std::fabs(XSpeed) < kStillSpeed && std::fabs(YSpeed) < kStillSpeed) {
    time -= deltaTime;
    if (engine::CanvasGroup* fader = GroupFader.get()) fader->alpha -= deltaTime;
    if (time <= 0.f) {
      gameObject()->SetActive(false);  // gone from this frame's drawing already
      engine::Destroy(gameObject());
      return;
    }
  }
  engine::Transform* t = transform();
  t->SetLocalPosition(t->localPosition() + engine::Vector3{XSpeed, YSpeed, 0.f});
}
