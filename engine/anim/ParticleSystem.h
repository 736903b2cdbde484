#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/AnimSystem.h"
#include "engine/core/Event.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Random.h"
#include "engine/math/Vector3.h"
#include "engine/render/Color.h"
#include "engine/render/RenderSystem.h"

namespace engine {

// A value picked uniformly between min and max for each particle.
struct RandomRange {
  float min = 1.f, max = 1.f;
  float Pick(Rng& rng) const { return min == max ? min : rng.Range(min, max); }
};

struct ParticleBurst {
  float time = 0.f;  // seconds into the cycle
  int count = 1;
};

// A particle effect in world space. Particles stay where they were emitted when the system moves.
// Fields are meant to be set before Awake (AddComponent's initialiser) or before Play.
class ParticleSystem : public WorldDrawable, public Animated {
 public:
  bool loop = false;
  float duration = 1.f;       // one cycle: emission and bursts happen within it
  bool playOnAwake = true;     // plays each time the component is enabled
  bool useUnscaledTime = false;
  float emissionRate = 10.f;  // particles a second
  std::vector<ParticleBurst> bursts;
  RandomRange startSpeed{1.f, 1.f};
  RandomRange startSize{0.2f, 0.2f};  // world units
  RandomRange startLifetime{1.f, 1.f};
  Color startColorMin = Color::White(), startColorMax = Color::White();
  float gravityModifier = 0.f;  // times 9.81 downward
  float spreadAngle = 180.f;    // degrees around the transform's up; 180 is a full sphere
  bool fadeOut = true;          // alpha falls to 0 over each particle's life
  int maxParticles = 1000;
  std::string sprite;           // empty: a filled square
  std::uint32_t randomSeed = 0;  // 0: the shared generator

  struct Particle {
    Vector3 position, velocity;
    float size = 0.f, age = 0.f, lifetime = 1.f;
    Color color;
  };

  void Play(bool withChildren = true);
  // Stops emitting; the stop callback runs once the last particle is gone (at once with clear).
  void Stop(bool withChildren = true, bool clear = false);
  void Clear(bool withChildren = true);
  // Adds n particles now, even while stopped.
  void Emit(int count);

  bool isPlaying() const { return emitting_; }
  bool isStopped() const { return !emitting_ && particles_.empty(); }
  bool IsAlive() const { return emitting_ || !particles_.empty(); }
  int particleCount() const { return static_cast<int>(particles_.size()); }
  const std::vector<Particle>& particles() const { return particles_; }
  float time() const { return static_cast<float>(cycleTime_); }

  // Once each time the system goes from alive to stopped: a one-shot system when its last
  // particle dies, or after Stop() once its particles are gone.
  Event<> onStopped;

  void OnEnable() override;
  void OnDisable() override { AnimatedOff(); }
  void Advance(float deltaTime, float unscaledDeltaTime) override;
  WorldLayer worldLayer() const override { return WorldLayer::Particle; }
  float SortDepth(const Camera& camera) const override;
  void DrawWorld(Renderer& r, const Camera& camera) override;

 private:
  Rng& rng();
  void EmitOne(Rng& r, Vector3 at, Quaternion turn, float cosMax);
  std::vector<ParticleSystem*> Family(bool withChildren);

  std::vector<Particle> particles_;
  std::unique_ptr<Rng> ownRng_;
  double cycleTime_ = 0.0;
  std::int64_t emittedInCycle_ = 0;
  bool emitting_ = false;
  bool begun_ = false;      // first step of a cycle includes bursts at time 0
  bool stopPending_ = false;  // alive since the last stop callback
};

}  // namespace engine
