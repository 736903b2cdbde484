#pragma once

namespace tilemap {

// A random generator handed to the list helpers; the game binds it to the engine's seeded one.
class IRandomizer {
 public:
  virtual ~IRandomizer() = default;
  // Uniform in [minInclusive, maxExclusive).
  virtual int Next(int minInclusive, int maxExclusive) = 0;
  // Uniform in [0, 1).
  virtual double NextDouble() = 0;
};

namespace RandomExtensions {
// The draw is at most probability; false without a generator.
inline bool Chance(IRandomizer* randomizer, double probability) {
  return randomizer && randomizer->NextDouble() <= probability;
}
}  // namespace RandomExtensions

}  // namespace tilemap
