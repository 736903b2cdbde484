#include "engine/render/SdlRenderer.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>
#include <SDL2/SDL_ttf.h>

#include "engine/data/Log.h"
#include <map>
#include <tuple>

#include "engine/render/Fonts.h"

namespace engine {

namespace {
// Rasterised texts not drawn for this many frames are dropped from the cache.
constexpr long kTextCacheFrames = 120;

SDL_Color ToSdl(Color c) { return {Color::Byte(c.r), Color::Byte(c.g), Color::Byte(c.b), Color::Byte(c.a)}; }
}  // namespace

struct SdlRenderer::Impl {
  SDL_Window* window = nullptr;
  SDL_Renderer* renderer = nullptr;
  SDL_Texture* target = nullptr;
  std::string fontPath;
  std::map<int, TTF_Font*> fonts;
  struct CachedText {
    SDL_Texture* tex;
    int w, h;
    long lastUsed;
  };
  using Key = std::tuple<std::string, int, std::uint32_t>;
  std::map<Key, CachedText> texts;
  long frame = 0;
  bool warnedNoFont = false;

  TTF_Font* Font(int size) {
    auto it = fonts.find(size);
    if (it != fonts.end()) return it->second;
    TTF_Font* f = fontPath.empty() ? nullptr : TTF_OpenFont(fontPath.c_str(), size);
    if (!f && !warnedNoFont) {
      warnedNoFont = true;
      Log::Error("[render] no text font could be opened (", fontPath.empty() ? std::string("none found") : fontPath,
                 "); texts are not drawn");
    }
    fonts[size] = f;
    return f;
  }

  ~Impl() {
    for (auto& [k, t] : texts) SDL_DestroyTexture(t.tex);
    for (auto& [s, f] : fonts)
      if (f) TTF_CloseFont(f);
    if (target) SDL_DestroyTexture(target);
    if (renderer) SDL_DestroyRenderer(renderer);
    if (window) SDL_DestroyWindow(window);
    TTF_Quit();
    IMG_Quit();
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
  }
};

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
  std::unique_ptr<SdlRenderer> r(new SdlRenderer());
  r->impl_ = std::make_unique<Impl>();
  Impl& m = *r->impl_;
  if (TTF_Init() != 0) Log::Error("[render] SDL_ttf: ", TTF_GetError());
  IMG_Init(IMG_INIT_PNG);
  m.window = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, kReferenceWidth,
                              kReferenceHeight, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  if (!m.window) {
    if (error) *error = std::string("no window could be opened (") + SDL_GetError() + ")";
    return nullptr;
  }
  m.renderer = SDL_CreateRenderer(m.window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC |
                                                    SDL_RENDERER_TARGETTEXTURE);
  if (!m.renderer) m.renderer = SDL_CreateRenderer(m.window, -1, SDL_RENDERER_SOFTWARE | SDL_RENDERER_TARGETTEXTURE);
  if (!m.renderer) {
    if (error) *error = std::string("no renderer could be created (") + SDL_GetError() + ")";
    return nullptr;
  }
  SDL_RenderSetLogicalSize(m.renderer, kReferenceWidth, kReferenceHeight);
  SDL_SetRenderDrawBlendMode(m.renderer, SDL_BLENDMODE_BLEND);
  m.target = SDL_CreateTexture(m.renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, kReferenceWidth,
                               kReferenceHeight);
  m.fontPath = TextFontPath();
  return r;
}

SdlRenderer::~SdlRenderer() = default;

SDL_Window* SdlRenderer::window() const { return impl_->window; }
SDL_Renderer* SdlRenderer::sdl() const { return impl_->renderer; }

void SdlRenderer::BeginFrame(Color clear) {
  Impl& m = *impl_;
  ++m.frame;
  SDL_SetRenderTarget(m.renderer, m.target);
  SDL_SetRenderDrawColor(m.renderer, Color::Byte(clear.r), Color::Byte(clear.g), Color::Byte(clear.b), 255);
  SDL_RenderClear(m.renderer);
}

void SdlRenderer::FillRect(Rect r, Color c) {
  SDL_SetRenderDrawColor(impl_->renderer, Color::Byte(c.r), Color::Byte(c.g), Color::Byte(c.b), Color::Byte(c.a));
  SDL_FRect rect{r.x, r.y, r.w, r.h};
  SDL_RenderFillRectF(impl_->renderer, &rect);
}

void SdlRenderer::DrawText(std::string_view utf8, Vector2 topLeft, float sizePx, Color color, TextAlign align,
                           int /*style*/) {
  if (utf8.empty()) return;
  Impl& m = *impl_;
  int size = static_cast<int>(sizePx + 0.5f);
  if (size < 1) return;
  SDL_Color sc = ToSdl(color);
  std::uint32_t packed = (std::uint32_t(sc.r) << 24) | (std::uint32_t(sc.g) << 16) | (std::uint32_t(sc.b) << 8) | sc.a;
  Impl::Key key{std::string(utf8), size, packed};
  auto it = m.texts.find(key);
  if (it == m.texts.end()) {
    TTF_Font* font = m.Font(size);
    if (!font) return;
    SDL_Surface* surf = TTF_RenderUTF8_Blended(font, std::get<0>(key).c_str(), sc);
    if (!surf) return;
    SDL_Texture* tex = SDL_CreateTextureFromSurface(m.renderer, surf);
    Impl::CachedText ct{tex, surf->w, surf->h, m.frame};
    SDL_FreeSurface(surf);
    if (!tex) return;
    it = m.texts.emplace(std::move(key), ct).first;
  }
  it->second.lastUsed = m.frame;
  float x = topLeft.x;
  if (align == TextAlign::Center) x -= it->second.w / 2.f;
  if (align == TextAlign::Right) x -= static_cast<float>(it->second.w);
  SDL_FRect dst{x, topLeft.y, static_cast<float>(it->second.w), static_cast<float>(it->second.h)};
  SDL_RenderCopyF(m.renderer, it->second.tex, nullptr, &dst);
}

// Placeholders until the art catalogue and geometry drawing land.
void SdlRenderer::DrawSprite(std::string_view, Rect dst, Color tint, float, bool, const FillSpec*, bool) {
  FillRect(dst, tint);
}
void SdlRenderer::DrawTriangles(std::span<const Vector2>, std::span<const int>, Color) {}
void SdlRenderer::DrawPolyline(std::span<const Vector2>, float, Color, bool) {}
void SdlRenderer::PushClip(Rect) {}
void SdlRenderer::PopClip() {}

void SdlRenderer::EndFrame() {
  Impl& m = *impl_;
  for (auto it = m.texts.begin(); it != m.texts.end();) {
    if (m.frame - it->second.lastUsed > kTextCacheFrames) {
      SDL_DestroyTexture(it->second.tex);
      it = m.texts.erase(it);
    } else {
      ++it;
    }
  }
  SDL_SetRenderTarget(m.renderer, nullptr);
  SDL_SetRenderDrawColor(m.renderer, 0, 0, 0, 255);
  SDL_RenderClear(m.renderer);
  SDL_RenderCopy(m.renderer, m.target, nullptr, nullptr);
  SDL_RenderPresent(m.renderer);
}

bool SdlRenderer::SaveScreenshot(const std::string& path) {
  Impl& m = *impl_;
  SDL_Surface* surf = SDL_CreateRGBSurfaceWithFormat(0, kReferenceWidth, kReferenceHeight, 32, SDL_PIXELFORMAT_ARGB8888);
  if (!surf) return false;
  SDL_SetRenderTarget(m.renderer, m.target);
  int rc = SDL_RenderReadPixels(m.renderer, nullptr, SDL_PIXELFORMAT_ARGB8888, surf->pixels, surf->pitch);
  SDL_SetRenderTarget(m.renderer, nullptr);
  bool ok = rc == 0 && IMG_SavePNG(surf, path.c_str()) == 0;
  if (!ok) Log::Error("[render] screenshot to ", path, " failed: ", SDL_GetError());
  SDL_FreeSurface(surf);
  return ok;
}

}  // namespace engine
