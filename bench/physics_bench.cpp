/*
 * Times a physics step over resting trigger bullets and a single nearest-hit raycast. Populate
 * takes no world argument, so each benchmark constructs its EngineWorld or World before calling
 * it. All setup stays ahead of the timed loop, and no object is moved between iterations.
 */
#include <benchmark/benchmark.h>

#include "engine/app/EngineWorld.h"
#include "engine/core/Core.h"
#include "engine/math/Random.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsSystem.h"

using namespace engine;

// A battle-sized field: units on a grid of solid boxes and a swarm of trigger bullets.
static void Populate(int units, int bullets) {
  // The fixed seed repeats the same bullet positions for the same counts, so runs can be compared.
  Rng rng(7);
  for (int i = 0; i < units; ++i) {
    GameObject* go = NewObject("unit");
    // Ten units to a row, 1.5 apart: unit 23 stands at x 4.5, z 3.
    go->transform()->SetPosition({static_cast<float>(i % 10) * 1.5f, 0.f, static_cast<float>(i / 10) * 1.5f});
    go->AddComponent<BoxCollider>();
  }
  for (int i = 0; i < bullets; ++i) {
    GameObject* go = NewObject("bullet");
    go->transform()->SetPosition({rng.Range(0.f, 15.f), 0.f, rng.Range(0.f, 15.f)});
    go->AddComponent<SphereCollider>([](SphereCollider& s) {
      s.isTrigger = true;
      s.radius = 0.2f;
    });
  }
}

static void BM_TriggerStep(benchmark::State& state) {
  EngineWorld engine{{.physics = true}};
  PhysicsSystem& physics = *engine.physics();
  Populate(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
  for (auto _ : state) physics.AfterFixedUpdate();
  state.counters["contacts"] = static_cast<double>(physics.contactCount());
}
BENCHMARK(BM_TriggerStep)->Args({20, 20})->Args({100, 200});

static void BM_RaycastNearest(benchmark::State& state) {
  World world;
  Populate(100, 0);
  Ray ray({-5.f, 0.f, 7.f}, {1.f, 0.f, 0.f});
  RaycastHit hit;
  for (auto _ : state) benchmark::DoNotOptimize(Physics::Raycast(ray, 100.f, LayerMask::Everything, &hit));
}
BENCHMARK(BM_RaycastNearest);
