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
  bool SaveScreenshot(const std::string& path) override {
    Log::Warn("[render] headless runs draw nothing; no screenshot written to ", path,
              " (run windowed, or with SDL_VIDEODRIVER=offscreen)");
    return false;
  }
  bool drawsPixels() const override { return false; }
};
}  // namespace

// Backends without quad mapping draw the quad's bounding box.
void Renderer::DrawSpriteQuad(std::string_view sprite, const std::array<Vector2, 4>& c, Color tint, Color, bool grey) {
  float x0 = c[0].x, x1 = c[0].x, y0 = c[0].y, y1 = c[0].y;
  for (const Vector2& p : c) {
    x0 = p.x < x0 ? p.x : x0, x1 = p.x > x1 ? p.x : x1;
    y0 = p.y < y0 ? p.y : y0, y1 = p.y > y1 ? p.y : y1;
  }
  DrawSprite(sprite, Rect{x0, y0, x1 - x0, y1 - y0}, tint, 0.f, c[1].x < c[0].x, nullptr, grey);
}

std::unique_ptr<Renderer> MakeNullRenderer() { return std::make_unique<NullRenderer>(); }

}  // namespace engine
