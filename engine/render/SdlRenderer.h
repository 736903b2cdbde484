#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/Renderer.h"

struct SDL_Window;
struct SDL_Renderer;

namespace engine {

class SpriteCatalog;

// Texture work done so far, for tests and benchmarks.
struct RenderStats {
  long textsRasterised = 0;    // text textures created
  long spritesRasterised = 0;  // sprite textures created (each variant counts)
  std::size_t cachedTexts = 0;
  std::size_t cachedSprites = 0;
};

// SDL2 backend: a resizable window showing the 1280x720 reference screen letterboxed. Frames
// are drawn into a reference-sized target so screenshots do not depend on the window size.
// Rasterised texts and sprites are cached: unchanged ones are not drawn again into textures.
class SdlRenderer : public Renderer {
 public:
  // Null with a message in `error` when no window can be opened.
  static std::unique_ptr<SdlRenderer> Create(const std::string& title, std::string* error);
  ~SdlRenderer() override;

  void BeginFrame(Color clear) override;
  void DrawText(std::string_view utf8, Vector2 topLeft, float sizePx, Color color, TextAlign align,
                int style) override;
  void FillRect(Rect r, Color color) override;
  using Renderer::FillRect;
  void DrawSprite(std::string_view sprite, Rect dst, Color tint, float rotationDeg, bool flipX, const FillSpec* fill,
                  bool grey) override;
  void DrawSpriteQuad(std::string_view sprite, const std::array<Vector2, 4>& corners, Color tint,
                      Color black = Color::Black(), bool grey = false) override;
  void DrawTriangles(std::span<const Vector2> points, std::span<const int> indices, Color color) override;
  void DrawPolyline(std::span<const Vector2> points, float width, Color color, bool closed) override;
  void PushClip(Rect r) override;
  void PopClip() override;
  void EndFrame() override;
  bool SaveScreenshot(const std::string& path) override;
  bool drawsPixels() const override { return true; }

  // The art catalogue sprites are looked up in. Until one is set, the default
  // content/sprites.json (SpriteCatalog::DefaultPath) is read on first use.
  void SetSprites(std::shared_ptr<const SpriteCatalog> catalog);
  // Pixels (0xAARRGGBB, row by row, 1280x720) of the frame drawn last; false when unreadable.
  bool ReadFrame(std::vector<std::uint32_t>* argb);
  RenderStats stats() const;

  SDL_Window* window() const;
  SDL_Renderer* sdl() const;

  struct Impl;

 private:
  SdlRenderer() = default;
  std::unique_ptr<Impl> impl_;
};

}  // namespace engine
