#pragma once
#include <string>

typedef struct _TTF_Font TTF_Font;

namespace engine {

// Opened fonts by file, pixel size and style bits (FontStyle), shared by text measuring and
// drawing so that both see the same metrics. Needs no window. Null (logged once per file) when
// the file cannot be opened.
TTF_Font* CachedFont(const std::string& path, int sizePx, int style);

// The text font at a size in pixels, as the renderer rounds it.
int FontPixelSize(float sizePx);

}  // namespace engine
