/*
 * Draws 2D calls through SDL into a target texture of the reference size, which EndFrame copies to
 * the window and presents. Sprites and texts are turned into textures on first use and kept in
 * caches. A frame runs from BeginFrame through the drawing calls to EndFrame. BeginFrame normally
 * holds back the clear, and untextured triangles that follow it are collected until another call
 * flushes them, so an unchanged opening can be copied from a saved picture. The clip stack and the
 * scratch vertex and index lists are shared by the drawing calls.
 */
#include "engine/render/SdlRenderer.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>
#include <SDL2/SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <map>
#include <set>
#include <tuple>

#include "engine/math/Mathf.h"
#include "engine/render/FontCache.h"
#include "engine/render/Fonts.h"
#include "engine/render/RenderLog.h"
#include "engine/render/SpriteCatalog.h"
#include "engine/render/SpriteSurfaces.h"

namespace engine {

namespace {
// Rasterised texts not drawn for this many frames are dropped from the cache...
constexpr long kTextCacheFrames = 120;
// ...and sooner once the cache is this big (texts that change every frame).
constexpr std::size_t kTextCacheBudget = 512;

SDL_Color ToSdl(Color c) { return {Color::Byte(c.r), Color::Byte(c.g), Color::Byte(c.b), Color::Byte(c.a)}; }

SDL_Vertex Vertex(Vector2 p, SDL_Color c, float u = 0.f, float v = 0.f) { return SDL_Vertex{{p.x, p.y}, c, {u, v}}; }

// Texture variants of one sprite.
enum Variant { kPlain = 0, kGrey = 1, kInverted = 2, kGreyInverted = 3 };
}  // namespace

struct SdlRenderer::Impl {
  SDL_Window* window = nullptr;
  SDL_Renderer* renderer = nullptr;
  SDL_Texture* target = nullptr;
  std::string fontPath;

  struct CachedText {
    SDL_Texture* tex;
    int w, h;
    // Frame number of the last draw; EndFrame evicts by it.
    long lastUsed;
  };
  using TextKey = std::tuple<std::string, int, int>;
  std::map<TextKey, CachedText> texts;

  struct CachedSprite {
    SDL_Surface* surface = nullptr;  // kept to make the variants
    SDL_Texture* tex[4] = {};
  };
  // The transparent comparator lets SpriteEntry search by string_view without building a string.
  // Map nodes do not move, so a CachedSprite reference stays valid while other sprites are added,
  // until ClearSprites.
  std::map<std::string, CachedSprite, std::less<>> sprites;
  CachedSprite placeholder;
  std::shared_ptr<const SpriteCatalog> catalog;
  // Set by the first load or by SetSprites. The default file is therefore loaded at most once, and
  // a null catalogue given to SetSprites is not replaced by it.
  bool catalogTried = false;

  // Each entry is already cut to the one below it, so the last entry alone is the clip in force.
  std::vector<Rect> clips;
  // Scratch lists, refilled by each call that draws geometry. DrawOpening must not touch them,
  // because DrawTriangles fills them before it calls Flush and draws from them afterwards.
  std::vector<SDL_Vertex> verts;
  std::vector<int> indices;

  // The untextured triangles a frame opens with (the tiles) are held back until something else is
  // drawn; when they and the clear colour are those of the frame before, its finished picture of
  // them is copied back in place of rasterising them again, which the software renderer does
  // slowly, pixel by pixel.
  struct Opening {
    SDL_Color clear{};
    std::vector<SDL_Vertex> verts;
    // Counted from the first vertex of their own draw, not from the start of verts.
    std::vector<int> indices;
    std::vector<std::pair<int, int>> calls;  // first vertex and index count of each draw
    // Compares raw bytes, so 0.0 and -0.0 count as different; that only costs a redraw. The empty
    // test keeps null data pointers away from memcmp.
    bool Same(const Opening& o) const {
      auto bytes = [](const auto& a, const auto& b) {
        return a.size() == b.size() && (a.empty() || std::memcmp(a.data(), b.data(), sizeof(a[0]) * a.size()) == 0);
      };
      return std::memcmp(&clear, &o.clear, sizeof clear) == 0 && bytes(verts, o.verts) && bytes(indices, o.indices) &&
             bytes(calls, o.calls);
    }
  };
  Opening opening, lastOpening;
  // openingHeld means this frame's clear and triangles are not on the target yet. lastOpeningKept
  // means openingPicture shows exactly what lastOpening describes.
  bool openingHeld = false, lastOpeningKept = false;
  SDL_Texture* openingPicture = nullptr;

  // Puts the held clear and triangles on the target, either by copying openingPicture or by
  // drawing them and saving the result for the next frame. The save has to happen here, while the
  // target holds nothing but the opening.
  void DrawOpening() {
    openingHeld = false;
    const bool reuse = lastOpeningKept && !opening.verts.empty() && opening.Same(lastOpening);
    // A failed copy falls through to drawing. After a successful one lastOpening and its picture
    // stay as they are and serve the next frame too.
    if (reuse && SDL_RenderCopy(renderer, openingPicture, nullptr, nullptr) == 0) return;
    SDL_SetRenderDrawColor(renderer, opening.clear.r, opening.clear.g, opening.clear.b, 255);
    SDL_RenderClear(renderer);
    // Set again only after the new picture is complete, so a failure at any step below makes the
    // next frame draw its triangles instead of copying a stale picture.
    lastOpeningKept = false;
    if (opening.verts.empty()) return;
    int firstIndex = 0;
    // A draw with 4 vertices and 6 indices followed by one with 3 and 3 is stored as (0, 6) and
    // (4, 3). The second then starts at vertex 4 and index 6, where its own indices 0 to 2 are
    // right.
    for (auto [firstVertex, count] : opening.calls) {
      SDL_RenderGeometry(renderer, nullptr, opening.verts.data() + firstVertex,
                         static_cast<int>(opening.verts.size()) - firstVertex, opening.indices.data() + firstIndex,
                         count);
      firstIndex += count;
    }
    if (!openingPicture) {
      openingPicture = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET,
                                         kReferenceWidth, kReferenceHeight);
      if (openingPicture) SDL_SetTextureBlendMode(openingPicture, SDL_BLENDMODE_NONE);
    }
    if (!openingPicture || SDL_SetRenderTarget(renderer, openingPicture) != 0) return;
    const bool copied = SDL_RenderCopy(renderer, target, nullptr, nullptr) == 0;
    SDL_SetRenderTarget(renderer, target);
    if (!copied) return;
    // Swapping hands over the lists without copying them; BeginFrame empties the old ones left in
    // opening.
    std::swap(lastOpening, opening);
    lastOpeningKept = true;
  }
  // Every drawing call but the opening triangles comes here first.
  void Flush() {
    if (openingHeld) DrawOpening();
  }
  RenderStats stats;
  long frame = 0;
  bool warnedNoFont = false, warnedIndices = false, warnedClip = false;

  // Returns null when the font cannot be opened. The warning comes once per renderer, whatever
  // size or style failed, as DrawText may ask again every frame.
  TTF_Font* Font(int size, int style) {
    TTF_Font* f = CachedFont(fontPath, size, style);
    if (!f && !warnedNoFont) {
      warnedNoFont = true;
      RenderLog("no text font could be opened (" + (fontPath.empty() ? std::string("none found") : fontPath) +
                "); texts are not drawn");
    }
    return f;
  }

  const SpriteCatalog* Catalog() {
    if (!catalog && !catalogTried) {
      catalogTried = true;
      auto c = std::make_shared<SpriteCatalog>();
      c->LoadFile(SpriteCatalog::DefaultPath());
      catalog = std::move(c);
    }
    return catalog.get();
  }

  static void Free(CachedSprite& s) {
    for (SDL_Texture*& t : s.tex)
      if (t) SDL_DestroyTexture(t), t = nullptr;
    if (s.surface) SDL_FreeSurface(s.surface), s.surface = nullptr;
  }

  void ClearSprites() {
    for (auto& [n, s] : sprites) Free(s);
    sprites.clear();
  }

  // Finds or builds the cache entry of a name. An entry without a surface is stored as well, so
  // broken or unknown art is not rebuilt on every draw; Texture shows the placeholder for it until
  // SetSprites empties the cache.
  CachedSprite& SpriteEntry(std::string_view name) {
    if (auto it = sprites.find(name); it != sprites.end()) return it->second;
    CachedSprite entry;
    const SpriteCatalog* cat = Catalog();
    if (const SpriteDef* def = cat ? cat->Lookup(name) : nullptr) {
      std::string why;
      entry.surface = BuildSpriteSurface(*def, &why);
      if (!entry.surface) RenderLog("sprite '" + std::string(name) + "' cannot be drawn (" + why + "); drawing a placeholder");
    }
    return sprites.emplace(std::string(name), entry).first->second;
  }

  // The texture of a sprite in one variant, made on first use; the placeholder for broken art.
  SDL_Texture* Texture(CachedSprite& s, int variant) {
    // All sprites without a surface share the placeholder's textures, so each of its variants is
    // made once.
    CachedSprite& src = s.surface ? s : placeholder;
    if (!src.surface) src.surface = PlaceholderSurface();
    if (!src.surface) return nullptr;
    if (!src.tex[variant]) {
      // The variant is a bit mask, so kGreyInverted sets both flags. The plain variant uses the
      // kept surface itself, while the others get a temporary one; the pointer comparison after
      // the upload frees only the temporary.
      SDL_Surface* surf = variant == kPlain ? src.surface
                                            : VariantSurface(src.surface, variant & kGrey, variant & kInverted);
      if (!surf) return nullptr;
      src.tex[variant] = SDL_CreateTextureFromSurface(renderer, surf);
      if (surf != src.surface) SDL_FreeSurface(surf);
      if (!src.tex[variant]) return nullptr;
      SDL_SetTextureBlendMode(src.tex[variant], (variant & kInverted) ? SDL_BLENDMODE_ADD : SDL_BLENDMODE_BLEND);
      SDL_SetTextureScaleMode(src.tex[variant], SDL_ScaleModeLinear);
      ++stats.spritesRasterised;
    }
    return src.tex[variant];
  }

  // A textured quad; corners are where the texture's (0,0), (1,0), (1,1), (0,1) land.
  void Quad(SDL_Texture* tex, const std::array<Vector2, 4>& c, Color tint) {
    // Upright quads, mirrored ones included, go through a plain copy; others, even those turned by
    // 90 degrees, are drawn as two triangles. The copy needs a positive size, so mirroring becomes
    // a flip: with c[0].x = 300 and c[1].x = 200 the rectangle starts at 200, is 100 wide and is
    // flipped horizontally.
    bool axisAligned = c[0].y == c[1].y && c[3].y == c[2].y && c[0].x == c[3].x && c[1].x == c[2].x;
    if (axisAligned) {
      SDL_SetTextureColorMod(tex, Color::Byte(tint.r), Color::Byte(tint.g), Color::Byte(tint.b));
      SDL_SetTextureAlphaMod(tex, Color::Byte(tint.a));
      SDL_FRect dst{std::min(c[0].x, c[1].x), std::min(c[0].y, c[3].y), std::fabs(c[1].x - c[0].x),
                    std::fabs(c[3].y - c[0].y)};
      int flip = (c[1].x < c[0].x ? SDL_FLIP_HORIZONTAL : 0) | (c[3].y < c[0].y ? SDL_FLIP_VERTICAL : 0);
      SDL_RenderCopyExF(renderer, tex, nullptr, &dst, 0.0, nullptr, static_cast<SDL_RendererFlip>(flip));
      return;
    }
    SDL_Color col = ToSdl(tint);
    const float uv[4][2] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    verts.clear();
    for (int i = 0; i < 4; ++i) verts.push_back(Vertex(c[i], col, uv[i][0], uv[i][1]));
    static const int kIdx[6] = {0, 1, 2, 0, 2, 3};
    Geometry(tex, kIdx, 6);
  }

  // Draws from the scratch verts; count is the number of indices, not of triangles. A null texture
  // gives plain coloured triangles, blended with the mode Create sets on the renderer.
  void Geometry(SDL_Texture* tex, const int* idx, int count) {
    if (tex) {
      // Vertex colours carry the tint on this path.
      SDL_SetTextureColorMod(tex, 255, 255, 255);
      SDL_SetTextureAlphaMod(tex, 255);
    }
    SDL_RenderGeometry(renderer, tex, verts.data(), static_cast<int>(verts.size()), idx, count);
  }

  void ApplyClip() {
    if (clips.empty()) {
      SDL_RenderSetClipRect(renderer, nullptr);
      return;
    }
    const Rect& r = clips.back();
    // Rounds outward, so partly covered edge pixels are kept: x = 10.4 with w = 5.2 runs from 10
    // to 16.
    int x0 = static_cast<int>(std::floor(r.x)), y0 = static_cast<int>(std::floor(r.y));
    int x1 = static_cast<int>(std::ceil(r.x + r.w)), y1 = static_cast<int>(std::ceil(r.y + r.h));
    SDL_Rect c{x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
    SDL_RenderSetClipRect(renderer, &c);
  }

  // Textures go before the renderer that made them, and the renderer before its window. Create
  // also relies on this to undo a partial start, hence the null tests on the handles.
  ~Impl() {
    for (auto& [k, t] : texts) SDL_DestroyTexture(t.tex);
    ClearSprites();
    Free(placeholder);
    if (target) SDL_DestroyTexture(target);
    if (openingPicture) SDL_DestroyTexture(openingPicture);
    if (renderer) SDL_DestroyRenderer(renderer);
    if (window) SDL_DestroyWindow(window);
    TTF_Quit();
    IMG_Quit();
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
  }
};

// Returns null and fills error, if given, when there is no usable display, window or renderer. A
// failed SDL_ttf start is only logged, and drawing goes on without it.
std::unique_ptr<SdlRenderer> SdlRenderer::Create(const std::string& title, std::string* error) {
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    if (error) *error = std::string("no display could be opened (") + SDL_GetError() + ")";
    return nullptr;
  }
  // With no display SDL quietly falls back to its offscreen driver; only take that when asked for.
  const char* asked = SDL_getenv("SDL_VIDEODRIVER");
  const char* driver = SDL_GetCurrentVideoDriver();
  if (driver && (!SDL_strcmp(driver, "offscreen") || !SDL_strcmp(driver, "dummy")) &&
      !(asked && !SDL_strcasecmp(asked, driver))) {
    if (error) *error = "no display was found";
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return nullptr;
  }
  // Offscreen, SDL would put a software GL layer behind the window surface: twice as slow.
  if (driver && !SDL_strcmp(driver, "offscreen")) SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  // From here on an early return is cleaned up by ~Impl, which also balances the SDL_InitSubSystem
  // above. The returns before this point have to do that themselves.
  std::unique_ptr<SdlRenderer> r(new SdlRenderer());
  r->impl_ = std::make_unique<Impl>();
  Impl& m = *r->impl_;
  if (TTF_Init() != 0) RenderLog(std::string("SDL_ttf: ") + TTF_GetError());
  IMG_Init(IMG_INIT_PNG);
  m.window = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, kReferenceWidth,
                              kReferenceHeight, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  if (!m.window) {
    if (error) *error = std::string("no window could be opened (") + SDL_GetError() + ")";
    return nullptr;
  }
  m.renderer = SDL_CreateRenderer(m.window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC |
                                                    SDL_RENDERER_TARGETTEXTURE);
  // Second choice when no accelerated renderer is available. It does not ask for vsync, but still
  // needs render targets, because frames are drawn into a texture.
  if (!m.renderer) m.renderer = SDL_CreateRenderer(m.window, -1, SDL_RENDERER_SOFTWARE | SDL_RENDERER_TARGETTEXTURE);
  if (!m.renderer) {
    if (error) *error = std::string("no renderer could be created (") + SDL_GetError() + ")";
    return nullptr;
  }
  // Makes SDL scale and letterbox the copy in EndFrame when the window has another size or shape.
  SDL_RenderSetLogicalSize(m.renderer, kReferenceWidth, kReferenceHeight);
  // Gives fills and untextured triangles alpha blending; SDL's default would overwrite what lies
  // below.
  SDL_SetRenderDrawBlendMode(m.renderer, SDL_BLENDMODE_BLEND);
  m.target = SDL_CreateTexture(m.renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, kReferenceWidth,
                               kReferenceHeight);
  // The frame is opaque: shown by a plain copy, not blended over the window.
  if (m.target) SDL_SetTextureBlendMode(m.target, SDL_BLENDMODE_NONE);
  m.fontPath = TextFontPath();
  return r;
}

SdlRenderer::~SdlRenderer() = default;

SDL_Window* SdlRenderer::window() const { return impl_->window; }
SDL_Renderer* SdlRenderer::sdl() const { return impl_->renderer; }

// Cached sprites were built from the old catalogue, so they are dropped and rebuilt by name when
// next drawn.
void SdlRenderer::SetSprites(std::shared_ptr<const SpriteCatalog> catalog) {
  impl_->ClearSprites();
  impl_->catalog = std::move(catalog);
  impl_->catalogTried = true;
}

// The rasterised counts add up over the renderer's life, while the cache sizes are taken at the
// time of the call. Names that fell back to the placeholder count as cached sprites.
RenderStats SdlRenderer::stats() const {
  RenderStats s = impl_->stats;
  s.cachedTexts = impl_->texts.size();
  s.cachedSprites = impl_->sprites.size();
  return s;
}

void SdlRenderer::BeginFrame(Color clear) {
  Impl& m = *impl_;
  ++m.frame;
  m.Flush();
  SDL_SetRenderTarget(m.renderer, m.target);
  m.clips.clear();
  m.ApplyClip();
  // The clear waits with the opening triangles: a reused picture covers it.
  m.opening.clear = SDL_Color{Color::Byte(clear.r), Color::Byte(clear.g), Color::Byte(clear.b), 255};
  m.opening.verts.clear();
  m.opening.indices.clear();
  m.opening.calls.clear();
  // Holding back works only with a target to copy the opening from; without one the clear is done
  // at once.
  m.openingHeld = m.target != nullptr;
  if (!m.openingHeld) {
    SDL_SetRenderDrawColor(m.renderer, m.opening.clear.r, m.opening.clear.g, m.opening.clear.b, 255);
    SDL_RenderClear(m.renderer);
  }
}

void SdlRenderer::FillRect(Rect r, Color c) {
  impl_->Flush();
  SDL_SetRenderDrawColor(impl_->renderer, Color::Byte(c.r), Color::Byte(c.g), Color::Byte(c.b), Color::Byte(c.a));
  SDL_FRect rect{r.x, r.y, r.w, r.h};
  SDL_RenderFillRectF(impl_->renderer, &rect);
}

void SdlRenderer::DrawText(std::string_view utf8, Vector2 topLeft, float sizePx, Color color, TextAlign align,
                           int style) {
  if (utf8.empty()) return;
  Impl& m = *impl_;
  m.Flush();
  int size = FontPixelSize(sizePx);
  if (size < 1) return;
  // Rasterised in white once; the colour is a modulation, so recolouring costs nothing.
  Impl::TextKey key{std::string(utf8), size, style};
  auto it = m.texts.find(key);
  if (it == m.texts.end()) {
    TTF_Font* font = m.Font(size, style);
    if (!font) return;
    // SDL_ttf needs a terminated string, which a string_view does not promise; the copy inside the
    // key is one.
    SDL_Surface* surf = TTF_RenderUTF8_Blended(font, std::get<0>(key).c_str(), SDL_Color{255, 255, 255, 255});
    if (!surf) return;
    SDL_Texture* tex = SDL_CreateTextureFromSurface(m.renderer, surf);
    Impl::CachedText ct{tex, surf->w, surf->h, m.frame};
    SDL_FreeSurface(surf);
    if (!tex) return;
    ++m.stats.textsRasterised;
    it = m.texts.emplace(std::move(key), ct).first;
  }
  it->second.lastUsed = m.frame;
  float x = topLeft.x;
  // The given x is the anchor for the alignment, not always the left edge: centred at 640, a text
  // 101 pixels wide starts at 589.5.
  if (align == TextAlign::Center) x -= it->second.w / 2.f;
  if (align == TextAlign::Right) x -= static_cast<float>(it->second.w);
  SDL_SetTextureColorMod(it->second.tex, Color::Byte(color.r), Color::Byte(color.g), Color::Byte(color.b));
  SDL_SetTextureAlphaMod(it->second.tex, Color::Byte(color.a));
  SDL_FRect dst{x, topLeft.y, static_cast<float>(it->second.w), static_cast<float>(it->second.h)};
  SDL_RenderCopyF(m.renderer, it->second.tex, nullptr, &dst);
}

namespace {
// Boundary point of the unit square seen from its centre at angle `a` (radians, y down).
Vector2 SquareEdge(float a) {
  float c = std::cos(a), s = std::sin(a);
  // Stretches the direction until its longer component is 0.5, half the side. At 45 degrees t is
  // 0.5 / 0.707 = 0.707, which lands on the corner (1, 1); at 0 degrees it gives (1, 0.5).
  float t = 0.5f / std::max(std::fabs(c), std::fabs(s));
  return {0.5f + c * t, 0.5f + s * t};
}

// The part of the image a fill keeps, as a convex polygon in image coordinates (0..1, y down).
std::vector<Vector2> FillPolygon(const FillSpec& f) {
  float a = std::clamp(f.amount, 0.f, 1.f);
  if (a <= 0.f) return {};
  switch (f.method) {
    case FillSpec::Method::Horizontal: {
      float u0 = f.origin == 1 ? 1.f - a : 0.f, u1 = f.origin == 1 ? 1.f : a;
      return {{u0, 0}, {u1, 0}, {u1, 1}, {u0, 1}};
    }
    case FillSpec::Method::Vertical: {
      // With y down, a fill from the bottom keeps the high v values: amount 0.25 keeps 0.75 to 1,
      // and from the top 0 to 0.25.
      float v0 = f.origin == 1 ? 0.f : 1.f - a, v1 = f.origin == 1 ? a : 1.f;
      return {{0, v0}, {1, v0}, {1, v1}, {0, v1}};
    }
    case FillSpec::Method::Radial360: {
      if (a >= 1.f) return {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
      // Start direction (y down): bottom, right, top, left; clockwise on screen is a growing angle.
      const float start[4] = {Mathf::PI / 2, 0.f, -Mathf::PI / 2, Mathf::PI};
      float a0 = start[std::clamp(f.origin, 0, 3)];
      float sweep = a * 2.f * Mathf::PI * (f.clockwise ? 1.f : -1.f);
      std::vector<Vector2> poly{{0.5f, 0.5f}, SquareEdge(a0)};
      // Corners lie at odd multiples of 45 degrees; add those the sweep passes.
      const float q = Mathf::PI / 2;
      // Picks the first corner strictly past the start. Clockwise from the bottom a0 is 90
      // degrees, so k = floor(45 / 90) + 1 = 1 and the corner is at 135, bottom left. With amount
      // 0.5 the sweep ends at 270: the corners at 135 and 225 are added and 315 ends the loop.
      float k = f.clockwise ? std::floor((a0 - q / 2) / q) + 1 : std::ceil((a0 - q / 2) / q) - 1;
      for (;; k += f.clockwise ? 1.f : -1.f) {
        float corner = q / 2 + k * q;
        if (f.clockwise ? corner >= a0 + sweep : corner <= a0 + sweep) break;
        poly.push_back(SquareEdge(corner));
      }
      poly.push_back(SquareEdge(a0 + sweep));
      return poly;
    }
  }
  return {};
}
}  // namespace

void SdlRenderer::DrawSprite(std::string_view sprite, Rect dst, Color tint, float rotationDeg, bool flipX,
                             const FillSpec* fill, bool grey) {
  Impl& m = *impl_;
  m.Flush();
  SDL_Texture* tex = m.Texture(m.SpriteEntry(sprite), grey ? kGrey : kPlain);
  if (!tex || dst.w <= 0.f || dst.h <= 0.f) return;
  // A fill of 1 or more is the whole image for every method. Whole sprites go through Quad, or a
  // rotated copy if turned; only partial fills need the polygon below.
  bool whole = !fill || (fill->amount >= 1.f);
  if (whole && rotationDeg == 0.f) {
    float l = dst.x, r = dst.x + dst.w;
    if (flipX) std::swap(l, r);
    m.Quad(tex, {Vector2{l, dst.y}, Vector2{r, dst.y}, Vector2{r, dst.y + dst.h}, Vector2{l, dst.y + dst.h}}, tint);
    return;
  }
  if (whole) {
    SDL_SetTextureColorMod(tex, Color::Byte(tint.r), Color::Byte(tint.g), Color::Byte(tint.b));
    SDL_SetTextureAlphaMod(tex, Color::Byte(tint.a));
    SDL_FRect d{dst.x, dst.y, dst.w, dst.h};
    SDL_RenderCopyExF(m.renderer, tex, nullptr, &d, rotationDeg, nullptr, flipX ? SDL_FLIP_HORIZONTAL : SDL_FLIP_NONE);
    return;
  }
  std::vector<Vector2> poly = FillPolygon(*fill);
  if (poly.size() < 3) return;
  float rad = rotationDeg * Mathf::Deg2Rad, cs = std::cos(rad), sn = std::sin(rad);
  Vector2 centre{dst.x + dst.w / 2, dst.y + dst.h / 2};
  SDL_Color col = ToSdl(tint);
  m.verts.clear();
  for (Vector2 uv : poly) {
    // flipX mirrors the position but not uv, so a fill from the left appears on the right of a
    // flipped sprite. With dst.w = 100, uv.x = 0.25 lands 25 to the right of the centre instead of
    // 25 to the left.
    float lx = ((flipX ? 1.f - uv.x : uv.x) - 0.5f) * dst.w, ly = (uv.y - 0.5f) * dst.h;
    m.verts.push_back(Vertex({centre.x + lx * cs - ly * sn, centre.y + lx * sn + ly * cs}, col, uv.x, uv.y));
  }
  m.indices.clear();
  // Fans out from point 0. For a radial fill that is the centre, which sees the whole outline, so
  // fills past half a turn work too. Five points give (0,1,2), (0,2,3) and (0,3,4).
  for (int i = 1; i + 1 < static_cast<int>(poly.size()); ++i) m.indices.insert(m.indices.end(), {0, i, i + 1});
  m.Geometry(tex, m.indices.data(), static_cast<int>(m.indices.size()));
}

void SdlRenderer::DrawSpriteQuad(std::string_view sprite, const std::array<Vector2, 4>& corners, Color tint,
                                 Color black, bool grey) {
  Impl& m = *impl_;
  m.Flush();
  Impl::CachedSprite& entry = m.SpriteEntry(sprite);
  SDL_Texture* tex = m.Texture(entry, grey ? kGrey : kPlain);
  if (!tex) return;
  m.Quad(tex, corners, tint);
  // The black point: adding (1 - image) * black lifts the dark parts toward it.
  if (black.r > 0.f || black.g > 0.f || black.b > 0.f) {
    // For an opaque pixel of 0.25, a white tint and black 0.5, the first quad leaves 0.25 and this
    // one adds 0.75 * 0.5 = 0.375, giving 0.625.
    if (SDL_Texture* inv = m.Texture(entry, grey ? kGreyInverted : kInverted))
      m.Quad(inv, corners, Color(black.r, black.g, black.b, tint.a));
  }
}

void SdlRenderer::DrawTriangles(std::span<const Vector2> points, std::span<const int> indices, Color color) {
  Impl& m = *impl_;
  SDL_Color col = ToSdl(color);
  m.verts.clear();
  for (Vector2 p : points) m.verts.push_back(Vertex(p, col));
  m.indices.clear();
  const int n = static_cast<int>(points.size());
  bool dropped = false;
  // Stops before an incomplete last triple, so 7 indices give two triangles. One bad index drops
  // its whole triangle, while the others are still drawn.
  for (std::size_t i = 0; i + 2 < indices.size(); i += 3) {
    int a = indices[i], b = indices[i + 1], c = indices[i + 2];
    if (a < 0 || b < 0 || c < 0 || a >= n || b >= n || c >= n) {
      dropped = true;
      continue;
    }
    m.indices.insert(m.indices.end(), {a, b, c});
  }
  if ((dropped || indices.size() % 3 != 0) && !m.warnedIndices) {
    m.warnedIndices = true;
    RenderLog("triangles with indices outside their points were skipped");
  }
  if (m.indices.empty()) return;
  // While the opening is held the triangles are only stored, each call with its own vertex start.
  // Once something else has been drawn they go straight to the target, which keeps the drawing
  // order.
  if (m.openingHeld && m.clips.empty()) {
    const int first = static_cast<int>(m.opening.verts.size());
    m.opening.verts.insert(m.opening.verts.end(), m.verts.begin(), m.verts.end());
    m.opening.indices.insert(m.opening.indices.end(), m.indices.begin(), m.indices.end());
    m.opening.calls.emplace_back(first, static_cast<int>(m.indices.size()));
    return;
  }
  m.Flush();
  m.Geometry(nullptr, m.indices.data(), static_cast<int>(m.indices.size()));
}

void SdlRenderer::DrawPolyline(std::span<const Vector2> points, float width, Color color, bool closed) {
  Impl& m = *impl_;
  m.Flush();
  std::vector<Vector2> pts;
  pts.reserve(points.size());
  // Points closer than 0.0001 to the last one kept are skipped, since a segment without length has
  // no direction to take a normal from.
  for (Vector2 p : points)
    if (pts.empty() || (p - pts.back()).sqrMagnitude() > 1e-8f) pts.push_back(p);
  // A closed line may repeat its first point at the end; the closing segment is added below, so
  // the repeat goes.
  if (closed && pts.size() > 2 && (pts.front() - pts.back()).sqrMagnitude() <= 1e-8f) pts.pop_back();
  const int n = static_cast<int>(pts.size());
  if (n < 2) return;
  // Two points cannot enclose anything and are drawn as an open line.
  closed = closed && n > 2;
  const float hw = std::max(width, 1.f) / 2.f;
  auto normal = [&](int i) {  // of segment i -> i+1
    Vector2 d = (pts[(i + 1) % n] - pts[i]).normalized();
    return Vector2{-d.y, d.x};
  };
  SDL_Color col = ToSdl(color);
  m.verts.clear();
  for (int i = 0; i < n; ++i) {
    bool hasPrev = closed || i > 0, hasNext = closed || i < n - 1;
    // The ends of an open line have one neighbouring segment, so both normals are the same there
    // and the end is cut square.
    Vector2 n0 = hasPrev ? normal((i - 1 + n) % n) : normal(i);
    Vector2 n1 = hasNext ? normal(i) : n0;
    Vector2 miter = (n0 + n1).normalized();
    // Both vectors have unit length, so this is the cosine of half the turn, and hw / dot keeps
    // the edges hw away from the line. With width 4 a right-angle turn gives 2 / 0.707 = 2.83.
    // Turns past about 151 degrees reach 0.25 and use plain hw.
    float dot = Vector2::Dot(miter, n1);
    // Mitred joints, limited so that sharp turns do not spike.
    float len = miter.sqrMagnitude() > 0.f && dot > 0.25f ? hw / dot : hw;
    // When the line turns straight back the two normals cancel out; n1 then keeps the joint from
    // shrinking to a point.
    if (miter.sqrMagnitude() == 0.f) miter = n1;
    m.verts.push_back(Vertex(pts[i] + miter * len, col));
    m.verts.push_back(Vertex(pts[i] - miter * len, col));
  }
  m.indices.clear();
  int segments = closed ? n : n - 1;
  for (int i = 0; i < segments; ++i) {
    // Point i owns vertices 2i and 2i + 1. On a closed line the last segment wraps round: with
    // four points, i = 3 joins vertices 6 and 7 to 0 and 1.
    int a = 2 * i, b = 2 * ((i + 1) % n);
    m.indices.insert(m.indices.end(), {a, a + 1, b + 1, a, b + 1, b});
  }
  m.Geometry(nullptr, m.indices.data(), static_cast<int>(m.indices.size()));
}

void SdlRenderer::PushClip(Rect r) {
  Impl& m = *impl_;
  // Held triangles were submitted without a clip, so they must be drawn before it changes.
  m.Flush();
  if (!m.clips.empty()) {
    const Rect& o = m.clips.back();
    float x0 = std::max(r.x, o.x), y0 = std::max(r.y, o.y);
    float x1 = std::min(r.x + r.w, o.x + o.w), y1 = std::min(r.y + r.h, o.y + o.h);
    // Clips that do not overlap give a size of zero rather than a negative one.
    r = Rect{x0, y0, std::max(0.f, x1 - x0), std::max(0.f, y1 - y0)};
  }
  m.clips.push_back(r);
  m.ApplyClip();
}

void SdlRenderer::PopClip() {
  Impl& m = *impl_;
  m.Flush();
  if (m.clips.empty()) {
    if (!m.warnedClip) RenderLog("PopClip without a matching PushClip ignored");
    m.warnedClip = true;
    return;
  }
  m.clips.pop_back();
  m.ApplyClip();
}

void SdlRenderer::EndFrame() {
  Impl& m = *impl_;
  // Also draws a frame that had nothing but its clear and opening triangles.
  m.Flush();
  // Measured once, before the loop: over budget, every text drawn neither in this frame nor in the
  // one before is dropped, even after the cache has shrunk below the limit.
  const bool overBudget = m.texts.size() > kTextCacheBudget;
  for (auto it = m.texts.begin(); it != m.texts.end();) {
    long idle = m.frame - it->second.lastUsed;
    if (idle > kTextCacheFrames || (overBudget && idle > 1)) {
      SDL_DestroyTexture(it->second.tex);
      it = m.texts.erase(it);
    } else {
      ++it;
    }
  }
  // Clips left open end with the frame, so they cannot cut the copy to the window.
  if (!m.clips.empty()) {
    m.clips.clear();
    m.ApplyClip();
  }
  SDL_SetRenderTarget(m.renderer, nullptr);
  // At its own size the frame covers the window; a window of another shape shows bars to clear.
  int w = 0, h = 0;
  if (SDL_GetRendererOutputSize(m.renderer, &w, &h) != 0 || w != kReferenceWidth || h != kReferenceHeight) {
    SDL_SetRenderDrawColor(m.renderer, 0, 0, 0, 255);
    SDL_RenderClear(m.renderer);
  }
  SDL_RenderCopy(m.renderer, m.target, nullptr, nullptr);
  SDL_RenderPresent(m.renderer);
}

bool SdlRenderer::ReadFrame(std::vector<std::uint32_t>* argb) {
  Impl& m = *impl_;
  m.Flush();
  argb->assign(static_cast<std::size_t>(kReferenceWidth) * kReferenceHeight, 0u);
  // The previous target is put back afterwards, so a read in the middle of a frame does not
  // redirect later drawing. Reading the target rather than the window keeps the size at 1280x720.
  SDL_Texture* previous = SDL_GetRenderTarget(m.renderer);
  SDL_SetRenderTarget(m.renderer, m.target);
  int rc = SDL_RenderReadPixels(m.renderer, nullptr, SDL_PIXELFORMAT_ARGB8888, argb->data(),
                                kReferenceWidth * static_cast<int>(sizeof(std::uint32_t)));
  SDL_SetRenderTarget(m.renderer, previous);
  return rc == 0;
}

bool SdlRenderer::SaveScreenshot(const std::string& path) {
  std::vector<std::uint32_t> px;
  bool ok = ReadFrame(&px);
  // The surface borrows the memory of px instead of copying it, so px has to outlive it.
  SDL_Surface* surf = ok ? SDL_CreateRGBSurfaceWithFormatFrom(px.data(), kReferenceWidth, kReferenceHeight, 32,
                                                              kReferenceWidth * 4, SDL_PIXELFORMAT_ARGB8888)
                         : nullptr;
  ok = surf && IMG_SavePNG(surf, path.c_str()) == 0;
  if (!ok) RenderLog("screenshot to " + path + " failed: " + SDL_GetError());
  if (surf) SDL_FreeSurface(surf);
  return ok;
}

}  // namespace engine
