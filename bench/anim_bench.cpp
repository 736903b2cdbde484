/*
 * Times a 1/60 s step of skeleton animation and of particle simulation, with no renderer. Both
 * benchmarks build their load before the timed loop, so an iteration holds only the advance
 * itself.
 */
#include <benchmark/benchmark.h>

#include <memory>

#include "engine/app/EngineWorld.h"
#include "engine/anim/AnimSystem.h"
#include "engine/anim/ParticleSystem.h"
#include "engine/anim/SkeletonState.h"
#include "engine/core/Core.h"

using namespace engine;

namespace {

std::shared_ptr<const SkeletonData> BenchSkeleton() {
  auto d = std::make_shared<SkeletonData>();
  d->name = "bench";
  d->animations.push_back({"idle", 1.f, true, PoseKind::Idle, {}});
  d->animations.push_back({"attack", 0.8f, false, PoseKind::Attack, {{0.32f, "attack"}}});
  return d;
}

// One frame of 200 units attacking in a loop.
void BM_SkeletonStates(benchmark::State& st) {
  auto data = BenchSkeleton();
  std::vector<std::unique_ptr<AnimationState>> list;
  // The 200 states share one read-only skeleton and start together. The 0.8 s clip is 48 steps
  // long, so their events fall due in the same step, not spread over the loop.
  for (int i = 0; i < 200; ++i) list.push_back(std::make_unique<AnimationState>(data));
  int events = 0;
  for (auto& p : list) {
    AnimationState& u = *p;
    u.onEvent.Subscribe([&](TrackEntry&, const SkeletonEventData&) { ++events; });
    u.SetAnimation(0, "attack", true);
  }
  for (auto _ : st) {
    for (auto& u : list) u->Update(1.f / 60.f);
  }
  benchmark::DoNotOptimize(events);
}
BENCHMARK(BM_SkeletonStates);

// One frame of a system holding about 1000 live particles.
void BM_ParticleAdvance(benchmark::State& st) {
  EngineWorld engine{{.anim = true}};
  auto* ps = NewObject("p")->AddComponent<ParticleSystem>([](ParticleSystem& p) {
    p.loop = true;
    p.emissionRate = 500.f;
    p.startLifetime = {2.f, 2.f};
    p.gravityModifier = 1.f;
    p.maxParticles = 1000;
    p.randomSeed = 1;
  });
  // 180 steps are 3 s, longer than the 2 s lifetime. By then 500 births a second times 2 s gives
  // the 1000 particles of the cap, so timing starts at a steady count.
  for (int i = 0; i < 180; ++i) engine.anim()->Advance(1.f / 60.f, 1.f / 60.f);
  for (auto _ : st) engine.anim()->Advance(1.f / 60.f, 1.f / 60.f);
  st.counters["particles"] = ps->particleCount();
}
BENCHMARK(BM_ParticleAdvance);

}  // namespace
