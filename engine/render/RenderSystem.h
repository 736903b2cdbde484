#pragma once
#include <string>

#include "engine/core/Core.h"
#include "engine/render/Renderer.h"

namespace engine {

// A component that draws itself in the render phase, in ascending `drawOrder`, then creation order.
class Drawable : public Component {
 public:
  int drawOrder = 0;
  virtual void Draw(Renderer& r) = 0;
};

// Text at a fixed place of the reference screen (top-left origin).
class ScreenLabel : public Drawable {
 public:
  std::string text;
  Vector2 position;
  float size = 32.f;
  Color color = Color::White();
  TextAlign align = TextAlign::Left;
  void Draw(Renderer& r) override { r.DrawText(text, position, size, color, align); }
};

// Phase 6 of the frame: clears, draws every active Drawable, presents.
class RenderSystem : public System {
 public:
  explicit RenderSystem(Renderer& renderer) : renderer_(renderer) {}
  void Render() override;
  Color clearColor{0.08f, 0.09f, 0.11f, 1.f};

 private:
  Renderer& renderer_;
};

}  // namespace engine
