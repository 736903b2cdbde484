/*
 * Builds the pixel surfaces that sprites are shown with. BuildSpriteSurface picks a path by kind:
 * emoji are rendered from a font and cropped square, shapes are copied from RasterizeShape, and
 * image files are loaded and converted. All paths end in the same 32-bit ARGB layout, which lets
 * Row and VariantSurface treat pixels as whole integers. Helpers that take a surface and return
 * another also take over its ownership.
 */
#include "engine/render/SpriteSurfaces.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>
#include <SDL2/SDL_ttf.h>

#include <algorithm>
#include <cstring>

#include "engine/render/FontCache.h"
#include "engine/render/Fonts.h"
#include "engine/render/SpriteCatalog.h"
#include "engine/render/TextMetrics.h"

namespace engine {

namespace {
// Noto Color Emoji holds bitmaps of one size only; other sizes fail to open.
constexpr int kEmojiPixelSize = 109;

SDL_Surface* NewSurface(int w, int h) { return SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888); }

// Steps by pitch, which counts bytes and may be larger than the width times four.
std::uint32_t* Row(SDL_Surface* s, int y) {
  return reinterpret_cast<std::uint32_t*>(static_cast<std::uint8_t*>(s->pixels) + static_cast<std::ptrdiff_t>(y) * s->pitch);
}

// Frees its input even when the conversion fails, and passes null through, so a loader's result
// can be handed in directly.
SDL_Surface* ToArgb(SDL_Surface* s) {
  if (!s) return nullptr;
  SDL_Surface* c = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_ARGB8888, 0);
  SDL_FreeSurface(s);
  return c;
}

// The glyph's padding differs per emoji: keep a square around its visible pixels, so a square
// sprite rectangle shows every emoji at the same size and undistorted.
SDL_Surface* CropToSquare(SDL_Surface* s) {
  // The bounds start inverted, so x1 still being negative after the scan means that no pixel was
  // visible; the surface is then returned uncropped.
  int x0 = s->w, y0 = s->h, x1 = -1, y1 = -1;
  for (int y = 0; y < s->h; ++y) {
    const std::uint32_t* row = Row(s, y);
    for (int x = 0; x < s->w; ++x)
      if ((row[x] >> 24) > 8) x0 = std::min(x0, x), x1 = std::max(x1, x), y0 = std::min(y0, y), y1 = std::max(y1, y);
  }
  if (x1 < 0) return s;
  int side = std::max(x1 - x0 + 1, y1 - y0 + 1);
  // Centres the square on the visible box. Columns 4..43 and rows 5..64 give side 60, ox = (4 + 43
  // + 1 - 60) / 2 = -6 and oy = 5. The origin can be negative, hence the bounds checks in the
  // copy.
  int ox = (x0 + x1 + 1 - side) / 2, oy = (y0 + y1 + 1 - side) / 2;
  SDL_Surface* out = NewSurface(side, side);
  // Without memory for the crop, the uncropped glyph is still usable, so it is returned instead of
  // null.
  if (!out) return s;
  SDL_FillRect(out, nullptr, 0);
  for (int y = 0; y < side; ++y) {
    int sy = oy + y;
    if (sy < 0 || sy >= s->h) continue;
    for (int x = 0; x < side; ++x) {
      int sx = ox + x;
      if (sx >= 0 && sx < s->w) Row(out, y)[x] = Row(s, sy)[sx];
    }
  }
  SDL_FreeSurface(s);
  return out;
}

SDL_Surface* Emoji(const std::string& glyph, std::string* why) {
  static const std::string path = EmojiFontPath();
  TTF_Font* f = CachedFont(path, kEmojiPixelSize, 0);
  if (!f) {
    *why = path.empty() ? "no colour emoji font found" : "the emoji font cannot be opened";
    return nullptr;
  }
  // A glyph the font lacks would draw as an empty box; the placeholder says more.
  std::size_t pos = 0;
  // Only the first character of a sequence is checked against the font. NextUtf8 must not be
  // called on an empty string, hence the guard.
  char32_t first = glyph.empty() ? 0 : NextUtf8(glyph, pos);
  if (!TTF_GlyphIsProvided32(f, static_cast<Uint32>(first))) {
    *why = "the emoji font has no such glyph";
    return nullptr;
  }
  SDL_Surface* s = ToArgb(TTF_RenderUTF8_Blended(f, glyph.c_str(), SDL_Color{255, 255, 255, 255}));
  if (!s) {
    *why = std::string("emoji not rendered: ") + TTF_GetError();
    return nullptr;
  }
  return CropToSquare(s);
}

SDL_Surface* Shape(const ShapeDef& shape) {
  std::vector<std::uint32_t> px = RasterizeShape(shape);
  SDL_Surface* s = NewSurface(shape.width, shape.height);
  if (!s) return nullptr;
  // Copies row by row because the surface's rows may be padded while the pixel vector is tightly
  // packed.
  for (int y = 0; y < shape.height; ++y)
    std::memcpy(Row(s, y), px.data() + static_cast<std::size_t>(y) * shape.width, sizeof(std::uint32_t) * shape.width);
  return s;
}
}  // namespace

SDL_Surface* BuildSpriteSurface(const SpriteDef& def, std::string* why) {
  switch (def.kind) {
    case SpriteDef::Kind::Emoji: return Emoji(def.glyph, why);
    case SpriteDef::Kind::Shape: {
      SDL_Surface* s = Shape(def.shape);
      if (!s) *why = SDL_GetError();
      return s;
    }
    case SpriteDef::Kind::Image: {
      SDL_Surface* s = ToArgb(IMG_Load(def.file.c_str()));
      if (!s) *why = def.file + ": " + IMG_GetError();
      return s;
    }
  }
  return nullptr;
}

SDL_Surface* PlaceholderSurface() {
  constexpr int kSize = 32, kCell = 8, kFrame = 2;
  SDL_Surface* s = NewSurface(kSize, kSize);
  if (!s) return nullptr;
  for (int y = 0; y < kSize; ++y)
    for (int x = 0; x < kSize; ++x) {
      bool frame = x < kFrame || y < kFrame || x >= kSize - kFrame || y >= kSize - kFrame;
      // Adding the cell numbers alternates the colours: pixel (3, 3) is in cells 0 and 0 and is
      // magenta, while (9, 3) is in cells 1 and 0 and is black.
      bool magenta = ((x / kCell) + (y / kCell)) % 2 == 0;
      Row(s, y)[x] = frame ? 0xFFFFFFFFu : magenta ? 0xFFFF00FFu : 0xFF000000u;
    }
  return s;
}

// Reads `src` as ARGB8888 without checking its format, and leaves it to the caller to free.
SDL_Surface* VariantSurface(SDL_Surface* src, bool grey, bool inverted) {
  SDL_Surface* s = NewSurface(src->w, src->h);
  if (!s) return nullptr;
  for (int y = 0; y < src->h; ++y) {
    const std::uint32_t* in = Row(src, y);
    std::uint32_t* out = Row(s, y);
    for (int x = 0; x < src->w; ++x) {
      std::uint32_t p = in[x];
      std::uint32_t a = p >> 24, r = (p >> 16) & 255, g = (p >> 8) & 255, b = p & 255;
      if (grey) {
        // The weights add up to 1000 and the 500 rounds to nearest, so white stays 255 and pure
        // red becomes 76. Inverting comes afterwards and turns that 76 into 179.
        std::uint32_t l = (r * 299 + g * 587 + b * 114 + 500) / 1000;
        r = g = b = l;
      }
      if (inverted) r = 255 - r, g = 255 - g, b = 255 - b;
      out[x] = (a << 24) | (r << 16) | (g << 8) | b;
    }
  }
  return s;
}

}  // namespace engine
