#pragma once
#include "engine/render/RenderSystem.h"
#include "engine/ui/Canvas.h"

namespace engine {

// Draws every active canvas after the world: lower sortingOrder first, and inside a canvas
// parents under children and earlier siblings under later ones. Scroll viewports clip.
class CanvasPass : public RenderPass {
 public:
  static constexpr int kOrder = 100;
  int order() const override { return kOrder; }
  void Draw(Renderer& r) override;
};

// Draws one canvas (layout brought up to date first).
void DrawCanvas(Canvas& canvas, Renderer& r);

}  // namespace engine
