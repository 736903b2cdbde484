/*
 * A renderer whose drawing calls do nothing, so code that draws can run without a window. Callers
 * get it through MakeNullRenderer as a plain Renderer, and can ask drawsPixels to learn that
 * nothing is shown.
 */
#include "engine/data/Log.h"

#include "engine/render/Renderer.h"

namespace engine {

namespace {
class NullRenderer final : public Renderer {
 public:
  void BeginFrame(Color) override {}
  void DrawText(std::string_view, Vector2, float, Color, TextAlign, int) override {}
  void FillRect(Rect, Color) override {}
  void DrawSprite(std::string_view, Rect, Color, float, bool, const FillSpec*, bool) override {}
  void DrawTriangles(std::span<const Vector2>, std::span<const int>, Color) override {}
  void DrawPolyline(std::span<const Vector2>, float, Color, bool) override {}
  void PushClip(Rect) override {}
  void PopClip() override {}
  void EndFrame() override {}
  // Reports failure as well as warning, so a caller does not look for a file that was not written.
  bool SaveScreenshot(const std::string& path) override {
    Log::Warn("[render] headless runs draw nothing; no screenshot written to ", path,
              " (run windowed, or with SDL_VIDEODRIVER=offscreen)");
    return false;
  }
  bool drawsPixels() const override { return false; }
};
}  // namespace

std::unique_ptr<Renderer> MakeNullRenderer() { return std::make_unique<NullRenderer>(); }

}  // namespace engine
