/*
 * Times a ranged draw from a seeded generator and the inverse of a camera-like matrix.
 */
#include <benchmark/benchmark.h>

#include "engine/math/Matrix4x4.h"
#include "engine/math/Random.h"

using namespace engine;

static void BM_RngRangeInt(benchmark::State& state) {
  Rng rng(12345);
  for (auto _ : state) benchmark::DoNotOptimize(rng.Range(0, 100));
}
BENCHMARK(BM_RngRangeInt);

static void BM_MatrixInverse(benchmark::State& state) {
  Matrix4x4 m = Matrix4x4::Perspective(60.f, 1.5f, 0.3f, 100.f) *
                Matrix4x4::LookAt({3, 5, -4}, {0, 0, 2}, Vector3::up);
  for (auto _ : state) {
    // Makes the compiler assume m may have changed, so the inverse is computed on every pass.
    benchmark::DoNotOptimize(m);
    benchmark::DoNotOptimize(m.inverse());
  }
}
BENCHMARK(BM_MatrixInverse);
