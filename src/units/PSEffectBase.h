#pragma once
#include <functional>
#include <string>

#include "core/BasePool.h"
#include "core/GameColor.h"
#include "engine/anim/ParticleSystem.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "units/BattleContext.h"

// How an effect's particles look when its template brings no particle system of its own.
struct EffectParticles {
  std::string Sprite;  // empty: a filled square
  int Count = 12;      // one burst at the start
  float Duration = 0.2f;
  float Lifetime = 0.45f;
  float Speed = 2.5f;
  float Size = 0.18f;
  float Gravity = 0.f;
  float Spread = 180.f;
  GameColor ColorMin{1.f, 1.f, 1.f, 1.f};
  GameColor ColorMax{1.f, 1.f, 1.f, 1.f};

  template <class V>
  void Visit(V& v) {
    v("Sprite", Sprite);
    v("Count", Count);
    v("Duration", Duration);
    v("Lifetime", Lifetime);
    v("Speed", Speed);
    v("Size", Size);
    v("Gravity", Gravity);
    v("Spread", Spread);
    v("ColorMin", ColorMin);
    v("ColorMax", ColorMax);
  }
};

// A pooled particle effect: it plays once and returns itself to its pool when its particles stop.
class PSEffectBase : public PoolItemBase<PSEffectBase>, public BattlePart {
 public:
  std::string EffectSe;  // sound clip played each time it is taken
  std::function<void(PSEffectBase*)> deactivateAction;
  EffectParticles Particles;

  template <class V>
  void Visit(V& v) {
    v("EffectSe", EffectSe);
    v("Particles", Particles);
  }

  void SetDeactivateAction(std::function<void(PSEffectBase*)> action) override { deactivateAction = std::move(action); }
  void OnAllocate() override;
  void Awake() override;
  void OnDestroy() override;

  // Back to the pool; a second call before it is taken again does nothing.
  void DestroySelf();
  engine::ParticleSystem* System() const { return system_.get(); }
  bool InPool() const { return released_; }

 private:
  void OnParticlesStopped();
  engine::Ref<engine::ParticleSystem> system_;
  engine::Event<>::Id stoppedId_ = 0;
  bool released_ = false;
};
