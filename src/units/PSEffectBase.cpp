/*
 * Runs one pooled particle effect: Awake finds or builds its particle system, OnAllocate clears
 * released_ for each use, and the system's stop event leads through DestroySelf to
 * deactivateAction.
 */
#include "units/PSEffectBase.h"

#include "engine/core/GameObject.h"

void PSEffectBase::Awake() {
  system_ = GetComponentInChildren<engine::ParticleSystem>(true);
  if (!system_) {
    const EffectParticles& p = Particles;
    system_ = gameObject()->AddComponent<engine::ParticleSystem>([&p](engine::ParticleSystem& s) {
      s.duration = p.Duration;
      s.emissionRate = 0.f;
      s.bursts = {{0.f, p.Count}};
      // The lower bound is 70% of the setting: a Lifetime of 0.45 gives 0.315 to 0.45.
      s.startLifetime = {p.Lifetime * 0.7f, p.Lifetime};
      s.startSpeed = {p.Speed * 0.5f, p.Speed};
      s.startSize = {p.Size * 0.7f, p.Size};
      s.gravityModifier = p.Gravity;
      s.spreadAngle = p.Spread;
      s.startColorMin = p.ColorMin;
      s.startColorMax = p.ColorMax;
      s.sprite = p.Sprite;
    });
  }
  // Plays once; its end hands the effect back.
  system_->loop = false;
  stoppedId_ = system_->onStopped.Subscribe([this] { OnParticlesStopped(); }, this);
}

void PSEffectBase::OnDestroy() {
  // The handler captures this, so it must not outlive the effect.
  if (system_) system_->onStopped.Unsubscribe(stoppedId_);
}

void PSEffectBase::OnAllocate() {
  released_ = false;
  if (!EffectSe.empty() && Battle()) Battle()->PlaySound(EffectSe);
}

void PSEffectBase::OnParticlesStopped() {
  if (gameObject()->activeInHierarchy()) DestroySelf();
}

void PSEffectBase::DestroySelf() {
  if (released_) return;
  // Set before the callback, so a stop event raised during it cannot hand the item back twice.
  released_ = true;
  if (deactivateAction) deactivateAction(this);
}
