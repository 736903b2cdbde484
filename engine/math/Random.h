#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

namespace engine {

// PCG32 (XSH-RR, fixed stream). Our own generator and our own range mappings, so a seed gives the
// same sequence on every machine and standard library.
class Rng {
 public:
  explicit Rng(uint32_t seed = 0) { Seed(seed); }

  void Seed(uint32_t seed);
  uint32_t NextU32();

  // Uniform in [min, maxExclusive); min when maxExclusive <= min. Lemire's multiply-shift with
  // rejection of the short tail, so there is no modulo bias.
  int Range(int min, int maxExclusive);
  // min + (maxInclusive - min) * value().
  float Range(float min, float maxInclusive);
  // Uniform in [0, 1], both ends included: the top 24 bits divided by 2^24 - 1.
  float value();

  // A uniform element; an empty list gives T{} without consuming a number.
  template <typename T>
  T Pick(const std::vector<T>& items) {
    if (items.empty()) return T{};
    return items[static_cast<std::size_t>(Range(0, static_cast<int>(items.size())))];
  }

  uint64_t State() const { return state_; }
  void SetState(uint64_t s) { state_ = s; }

 private:
  uint64_t state_ = 0;
};

// The process-wide generator that game code draws from.
struct Random {
  static void InitState(uint32_t seed) { Shared().Seed(seed); }
  static int Range(int min, int maxExclusive) { return Shared().Range(min, maxExclusive); }
  static float Range(float min, float maxInclusive) { return Shared().Range(min, maxInclusive); }
  static float value() { return Shared().value(); }
  static Rng& Shared();
};

}  // namespace engine
