#include <iostream>

#include "engine/render/Renderer.h"

namespace engine {

namespace {
class NullRenderer final : public Renderer {
 public:
  void BeginFrame(Color) override {}
  void DrawText(std::string_view, Vector2, float, Color, TextAlign) override {}
  void FillRect(Vector2, Vector2, Color) override {}
  void EndFrame() override {}
  bool SaveScreenshot(const std::string& path) override {
    std::cerr << "[render] headless runs draw nothing; no screenshot written to " << path
              << " (run windowed, or with SDL_VIDEODRIVER=offscreen)\n";
    return false;
  }
  bool drawsPixels() const override { return false; }
};
}  // namespace

std::unique_ptr<Renderer> MakeNullRenderer() { return std::make_unique<NullRenderer>(); }

}  // namespace engine
