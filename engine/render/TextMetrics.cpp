/*
 * Measures UTF-8 text with the font, or estimates when no font opens or a measuring call fails.
 * MeasureText splits the text at newlines, takes the widest LineWidth and adds line skips from
 * LineHeight. TextFont fixes the font path on its first call, so later path changes have no effect
 * here.
 */
#include "engine/render/TextMetrics.h"

#include <SDL2/SDL_ttf.h>

#include <algorithm>
#include <string>

#include "engine/render/FontCache.h"
#include "engine/render/Fonts.h"

namespace engine {

namespace {
TTF_Font* TextFont(float sizePx, int style) {
  static const std::string path = TextFontPath();
  return CachedFont(path, FontPixelSize(sizePx), style);
}

bool Wide(char32_t c) { return c >= 0x1100 && (c <= 0x115F || (c >= 0x2E80 && c <= 0xFFDC) || c >= 0x1F000); }

// At size 20, U+4E00 counts as 20 and the letter a as 10.
float EstimateAdvance(char32_t c, int size) { return Wide(c) ? static_cast<float>(size) : size * 0.5f; }

float LineWidth(std::string_view line, float sizePx, int style) {
  if (line.empty()) return 0.f;
  // The copy into a string below is needed because a view need not end in a null byte.
  TTF_Font* f = TextFont(sizePx, style);
  if (f) {
    int w = 0, h = 0;
    if (TTF_SizeUTF8(f, std::string(line).c_str(), &w, &h) == 0) return static_cast<float>(w);
  }
  float w = 0.f;
  for (std::size_t p = 0; p < line.size();) w += EstimateAdvance(NextUtf8(line, p), FontPixelSize(sizePx));
  return w;
}
}  // namespace

// Needs `pos` inside the string. It moves on by at least one byte, so loops over text end even on
// malformed input.
char32_t NextUtf8(std::string_view s, std::size_t& pos) {
  unsigned char b = static_cast<unsigned char>(s[pos]);
  // The lead byte's high bits give the number of following bytes; a stray continuation byte gives
  // -1.
  int extra = b < 0x80 ? 0 : (b >> 5) == 6 ? 1 : (b >> 4) == 14 ? 2 : (b >> 3) == 30 ? 3 : -1;
  if (extra == 0) {
    ++pos;
    return b;
  }
  if (extra < 0 || pos + extra >= s.size()) {
    ++pos;
    return 0xFFFD;
  }
  // The mask keeps the lead byte's payload. For E2 82 AC it leaves 2, which grows to 0x82 and then
  // 0x20AC.
  char32_t c = b & (0x3F >> extra);
  for (int i = 1; i <= extra; ++i) {
    unsigned char n = static_cast<unsigned char>(s[pos + i]);
    if ((n & 0xC0) != 0x80) {
      // Skips just the lead byte, so the byte that broke the sequence is decoded afresh next time.
      ++pos;
      return 0xFFFD;
    }
    c = (c << 6) | (n & 0x3F);
  }
  pos += extra + 1;
  return c;
}

Vector2 MeasureText(std::string_view utf8, float sizePx, int style) {
  int size = FontPixelSize(sizePx);
  if (size < 1) return {};
  float width = 0.f;
  int lines = 1;
  std::size_t start = 0;
  // Empty text still counts as one line, and a trailing newline adds another. Estimated at size
  // 20, two lines are 24 + 24 = 48 high.
  for (;;) {
    std::size_t nl = utf8.find('\n', start);
    std::string_view line = utf8.substr(start, nl == std::string_view::npos ? std::string_view::npos : nl - start);
    width = std::max(width, LineWidth(line, sizePx, style));
    if (nl == std::string_view::npos) break;
    ++lines;
    start = nl + 1;
  }
  TTF_Font* f = TextFont(sizePx, style);
  float height = f ? static_cast<float>(TTF_FontHeight(f)) : size * 1.2f;
  return {width, height + (lines - 1) * LineHeight(sizePx, style)};
}

float Advance(char32_t c, float sizePx, int style) {
  int size = FontPixelSize(sizePx);
  if (size < 1) return 0.f;
  if (TTF_Font* f = TextFont(sizePx, style)) {
    int minx, maxx, miny, maxy, adv;
    if (TTF_GlyphMetrics32(f, static_cast<Uint32>(c), &minx, &maxx, &miny, &maxy, &adv) == 0)
      return static_cast<float>(adv);
  }
  return EstimateAdvance(c, size);
}

float LineHeight(float sizePx, int style) {
  int size = FontPixelSize(sizePx);
  if (size < 1) return 0.f;
  if (TTF_Font* f = TextFont(sizePx, style)) return static_cast<float>(TTF_FontLineSkip(f));
  return size * 1.2f;
}

}  // namespace engine
