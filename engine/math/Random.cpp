/*
 * A PCG generator with 64 bits of state. Every draw steps NextU32 at least once, so equal seeds
 * and an equal order of calls repeat the same numbers.
 */
#include "engine/math/Random.h"

namespace engine {

namespace {
constexpr uint64_t kMultiplier = 6364136223846793005ull;
constexpr uint64_t kIncrement = 1442695040888963407ull;  // must be odd
}  // namespace

void Rng::Seed(uint32_t seed) {
  // Reference PCG seeding: step, add the seed, step.
  state_ = 0;
  NextU32();
  state_ += seed;
  NextU32();
}

uint32_t Rng::NextU32() {
  uint64_t old = state_;
  state_ = old * kMultiplier + kIncrement;
  uint32_t xorshifted = static_cast<uint32_t>(((old >> 18u) ^ old) >> 27u);
  uint32_t rot = static_cast<uint32_t>(old >> 59u);
  // The mask keeps the shift below 32 when rot is 0.
  return (xorshifted >> rot) | (xorshifted << ((32u - rot) & 31u));
}

int Rng::Range(int min, int maxExclusive) {
  if (maxExclusive <= min) return min;
  // Span fits in 32 bits even for the full int range.
  uint32_t span = static_cast<uint32_t>(static_cast<int64_t>(maxExclusive) - static_cast<int64_t>(min));
  uint64_t m = static_cast<uint64_t>(NextU32()) * span;
  uint32_t low = static_cast<uint32_t>(m);
  if (low < span) {
    // The threshold is 2^32 mod span. For span 6 it is 4, so low values 0 to 3 are redrawn, which
    // makes all results equally likely.
    uint32_t threshold = (0u - span) % span;
    while (low < threshold) {
      m = static_cast<uint64_t>(NextU32()) * span;
      low = static_cast<uint32_t>(m);
    }
  }
  return static_cast<int>(static_cast<int64_t>(min) + static_cast<int64_t>(m >> 32));
}

// 24 bits fit a float exactly, and dividing by 2^24 - 1 makes 1 reachable.
float Rng::value() { return static_cast<float>(NextU32() >> 8) / 16777215.f; }

float Rng::Range(float min, float maxInclusive) { return min + (maxInclusive - min) * value(); }

Rng& Random::Shared() {
  static Rng rng;
  return rng;
}

}  // namespace engine
