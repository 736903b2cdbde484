#pragma once
#include <string_view>

#include "engine/math/Vector2.h"
#include "engine/render/Renderer.h"

namespace engine {

// Text measuring with the text font, without a window: headless and windowed runs lay text out
// alike. Sizes are rounded to whole pixels as the renderer draws them. Without a font the
// figures are estimates (half the size a character, a full size for wide characters). The font
// file is chosen on first use, so SetTextFontPath must come before any measuring.

// Width and height of UTF-8 text; '\n' starts a new line (width of the widest line, height of
// the first line plus a line skip for each further one).
Vector2 MeasureText(std::string_view utf8, float sizePx, int style = kFontNormal);
// Horizontal advance of one character, for wrapping.
float Advance(char32_t c, float sizePx, int style = kFontNormal);
// Distance between the baselines of two lines.
float LineHeight(float sizePx, int style = kFontNormal);

// Decodes the next UTF-8 character at `pos` and moves past it; malformed bytes give U+FFFD.
char32_t NextUtf8(std::string_view s, std::size_t& pos);

}  // namespace engine
