#pragma once
#include <string>
#include <vector>

#include "engine/core/Core.h"
#include "engine/render/Renderer.h"

namespace engine {

// One stage of a frame's drawing (the world, the canvas). Passes draw in ascending order.
class RenderPass {
 public:
  virtual ~RenderPass() = default;
  virtual int order() const = 0;
  virtual void Draw(Renderer& r) = 0;
};

class Camera;

// Draw groups of the world pass, in this order; inside the sprite group items are sorted by depth.
enum class WorldLayer { Mesh = 0, Sprite = 1, Line = 2, Particle = 3 };

// A component drawn by the world pass (tile meshes, sprites, skeletal units, lines, particles).
class WorldDrawable : public Component {
 public:
  virtual WorldLayer worldLayer() const { return WorldLayer::Sprite; }
  // Inside the sprite group a lower order is drawn first, before depth is considered.
  virtual int sortingOrder() const { return 0; }
  // Distance from the camera; farther items are drawn first within the sprite group.
  virtual float SortDepth(const Camera& camera) const = 0;
  virtual void DrawWorld(Renderer& r, const Camera& camera) = 0;
};

// A component that draws itself in screen space above everything else, in ascending
// `drawOrder`, then creation order.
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

// Phase 6 of the frame: clears, runs the passes, draws the Drawables, presents.
class RenderSystem : public System {
 public:
  explicit RenderSystem(Renderer& renderer) : renderer_(renderer) {}
  static RenderSystem* Current();  // the one of the running application; null in plain tests
  void Render() override;
  void AddPass(RenderPass* pass);
  void RemovePass(RenderPass* pass);
  Renderer& renderer() { return renderer_; }
  Color clearColor{0.08f, 0.09f, 0.11f, 1.f};

 private:
  Renderer& renderer_;
  std::vector<RenderPass*> passes_;
};

}  // namespace engine
