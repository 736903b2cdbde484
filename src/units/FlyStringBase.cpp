/*
 * Animates a pooled label through growing, holding and shrinking, one step per Update, with a
 * timed routine ending the hold. The released_ flag keeps a label in the pool from animating or
 * being returned twice.
 */
#include "units/FlyStringBase.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

void FlyStringBase::Awake() {
  if (!TextLabel) TextLabel = GetComponent<engine::Text>();
}

void FlyStringBase::OnAllocate() {
  released_ = false;
  StopAllRoutines();
  if (engine::Text* label = TextLabel.get()) {
    label->color.a = 1.f;
    m_Color = label->color;
  }
  ySpeed = ySpeedBase;
  transform()->SetLocalScale({0.f, 0.f, 1.f});
  type = kGrowing;
}

void FlyStringBase::Rise() {
  engine::Vector3 p = transform()->localPosition();
  transform()->SetLocalPosition({p.x, p.y + ySpeed, p.z});
}

void FlyStringBase::Update() {
  if (released_) return;
  engine::Transform* t = transform();
  engine::Vector3 s = t->localScale();
  switch (type) {
    case kGrowing:
      Rise();
      if (s.x < 1.f) {
        // With a step of 0.5 the scale goes 0, 0.5, 1, and the frame after that starts the hold.
        float next = std::min(s.x + SizeChangeSpeed, 1.f);
        t->SetLocalScale({next, next, s.z});
      } else {
        type = kHolding;
        StartRoutine(Hold());
      }
      break;
    case kHolding:
      Rise();
      break;
    case kShrinking:
      if (s.x > 0.f) {
        float next = std::max(s.x - SizeChangeSpeed, 0.f);
        t->SetLocalScale({next, next, s.z});
      } else {
        DestroySelf();
      }
      break;
    default:
      break;
  }
}

engine::Routine FlyStringBase::Hold() {
  co_await engine::Wait(ShowTime);
  type = kShrinking;
}

void FlyStringBase::DestroySelf() {
  if (released_) return;
  released_ = true;
  // A Hold still waiting would otherwise switch the label to shrinking during its next use.
  StopAllRoutines();
  if (deactivateAction) deactivateAction(this);
}
