#include <benchmark/benchmark.h>

#include "engine/core/Core.h"

using namespace engine;

namespace {

struct Ticker : Component {
  int ticks = 0;
  void Update() override { ++ticks; }
};

// Update dispatch for many active components (target: 10,000 under 30 us a frame).
void BM_UpdateDispatch(benchmark::State& state) {
  World world;
  const int n = static_cast<int>(state.range(0));
  for (int i = 0; i < n; ++i) NewObject("t")->AddComponent<Ticker>();
  world.Step();
  for (auto _ : state) world.Step();
  state.counters["components"] = n;
  state.SetLabel("target: under 30 us a frame");
}
BENCHMARK(BM_UpdateDispatch)->Arg(10000)->Unit(benchmark::kMicrosecond);

struct Waiter : Component {};

Routine LongWait() {
  for (;;) co_await Wait(1e9);
}

// Frames with many pending waits and none due (target: 10,000 under 0.2 ms a frame).
void BM_PendingWaits(benchmark::State& state) {
  World world;
  Waiter* host = NewObject("host")->AddComponent<Waiter>();
  const int n = static_cast<int>(state.range(0));
  for (int i = 0; i < n; ++i) host->StartRoutine(LongWait());
  world.Step();
  for (auto _ : state) world.Step();
  state.counters["routines"] = n;
}
BENCHMARK(BM_PendingWaits)->Arg(10000)->Unit(benchmark::kMicrosecond);

// Creating and destroying objects every frame (target: 1,000 of each under 1 ms a frame).
void BM_CreateDestroy(benchmark::State& state) {
  World world;
  const int n = static_cast<int>(state.range(0));
  for (int i = 0; i < 2000; ++i) NewObject("resident")->AddComponent<Ticker>();
  for (auto _ : state) {
    for (int i = 0; i < n; ++i) Destroy(NewObject("temp")->AddComponent<Ticker>()->gameObject());
    world.Step();
  }
  state.counters["per_frame"] = n;
}
BENCHMARK(BM_CreateDestroy)->Arg(1000)->Unit(benchmark::kMicrosecond);

}  // namespace
