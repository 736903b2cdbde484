/*
 * Turns hex colour text into float channels, writing the result only once every digit has been
 * checked.
 */
#include "engine/render/Color.h"

#include <cstring>

namespace engine {

static int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

bool Color::FromHex(const char* text, Color* out) {
  if (!text || text[0] != '#') return false;
  std::size_t n = std::strlen(text + 1);
  if (n != 6 && n != 8) return false;
  // Alpha stays 1 when the text has only six digits.
  float ch[4] = {1, 1, 1, 1};
  for (std::size_t i = 0; i < n / 2; ++i) {
    int hi = HexDigit(text[1 + 2 * i]), lo = HexDigit(text[2 + 2 * i]);
    if (hi < 0 || lo < 0) return false;
    // Two digits make one channel: "80" is 8 * 16 + 0 = 128, about 0.502.
    ch[i] = static_cast<float>(hi * 16 + lo) / 255.f;
  }
  *out = Color(ch[0], ch[1], ch[2], ch[3]);
  return true;
}

}  // namespace engine
