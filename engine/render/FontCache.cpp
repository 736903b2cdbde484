#include "engine/render/FontCache.h"

#include <SDL2/SDL_ttf.h>

#include <algorithm>
#include <map>
#include <set>
#include <tuple>

#include "engine/render/Renderer.h"
#include "engine/render/RenderLog.h"

namespace engine {

namespace {
struct Cache {
  bool initialised = false;
  std::map<std::tuple<std::string, int, int>, TTF_Font*> fonts;
  std::set<std::string> failed;
  TTF_Font* last = nullptr;
  std::string lastPath;
  int lastSize = 0, lastStyle = 0;

  TTF_Font* Remember(TTF_Font* f, const std::string& path, int size, int style) {
    if (f) last = f, lastPath = path, lastSize = size, lastStyle = style;
    return f;
  }

  ~Cache() {
    for (auto& [k, f] : fonts)
      if (f) TTF_CloseFont(f);
    if (initialised) TTF_Quit();
  }
};

Cache& TheCache() {
  static Cache c;
  return c;
}

int TtfStyle(int style) {
  int s = TTF_STYLE_NORMAL;
  if (style & kFontBold) s |= TTF_STYLE_BOLD;
  if (style & kFontItalic) s |= TTF_STYLE_ITALIC;
  if (style & kFontUnderline) s |= TTF_STYLE_UNDERLINE;
  if (style & kFontStrike) s |= TTF_STYLE_STRIKETHROUGH;
  return s;
}
}  // namespace

int FontPixelSize(float sizePx) {
  // Text sizes come from content markup. Past this a glyph is larger than any screen: the clamp keeps
  // the conversion defined and the raster within memory.
  constexpr float kLargest = 1024.f;
  if (!(sizePx > 0.f)) return 0;
  return static_cast<int>(std::min(sizePx, kLargest) + 0.5f);
}

TTF_Font* CachedFont(const std::string& path, int sizePx, int style) {
  if (path.empty() || sizePx < 1) return nullptr;
  Cache& c = TheCache();
  // Layout asks for the same font many times in a row.
  if (c.last && c.lastSize == sizePx && c.lastStyle == style && c.lastPath == path) return c.last;
  auto key = std::make_tuple(path, sizePx, style);
  if (auto it = c.fonts.find(key); it != c.fonts.end()) return c.Remember(it->second, path, sizePx, style);
  if (!c.initialised) {
    // TTF_Init counts its callers, so the renderer's own init/quit pair does not close ours.
    if (TTF_Init() != 0) {
      RenderLog(std::string("SDL_ttf: ") + TTF_GetError());
      return nullptr;
    }
    c.initialised = true;
  }
  TTF_Font* f = TTF_OpenFont(path.c_str(), sizePx);
  if (f) {
    TTF_SetFontStyle(f, TtfStyle(style));
  } else if (c.failed.insert(path).second) {
    RenderLog("font " + path + " cannot be opened: " + TTF_GetError());
  }
  c.fonts[key] = f;
  return c.Remember(f, path, sizePx, style);
}

}  // namespace engine
