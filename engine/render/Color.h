#pragma once
#include <cstdint>

namespace engine {

// Linear 0..1 channels, as content and code write colours.
struct Color {
  float r = 1.f, g = 1.f, b = 1.f, a = 1.f;
  constexpr Color() = default;
  constexpr Color(float r_, float g_, float b_, float a_ = 1.f) : r(r_), g(g_), b(b_), a(a_) {}
  constexpr bool operator==(const Color&) const = default;

  static constexpr Color White() { return {1, 1, 1, 1}; }
  static constexpr Color Black() { return {0, 0, 0, 1}; }
  static constexpr Color Clear() { return {0, 0, 0, 0}; }
  static constexpr Color Red() { return {1, 0, 0, 1}; }
  static constexpr Color Green() { return {0, 1, 0, 1}; }
  static constexpr Color Grey() { return {0.5f, 0.5f, 0.5f, 1}; }

  // 0..255 channel, rounded and clamped.
  static std::uint8_t Byte(float v) {
    float c = v < 0.f ? 0.f : (v > 1.f ? 1.f : v);
    return static_cast<std::uint8_t>(c * 255.f + 0.5f);
  }
  // Parses "#RRGGBB" or "#RRGGBBAA"; false (and *out untouched) when malformed.
  static bool FromHex(const char* text, Color* out);
};

}  // namespace engine
