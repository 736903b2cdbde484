#include "engine/render/Renderer.h"

namespace engine {

// Backends without quad mapping draw the quad's bounding box.
void Renderer::DrawSpriteQuad(std::string_view sprite, const std::array<Vector2, 4>& c, Color tint, Color, bool grey) {
  float x0 = c[0].x, x1 = c[0].x, y0 = c[0].y, y1 = c[0].y;
  for (const Vector2& p : c) {
    x0 = p.x < x0 ? p.x : x0, x1 = p.x > x1 ? p.x : x1;
    y0 = p.y < y0 ? p.y : y0, y1 = p.y > y1 ? p.y : y1;
  }
  DrawSprite(sprite, Rect{x0, y0, x1 - x0, y1 - y0}, tint, 0.f, c[1].x < c[0].x, nullptr, grey);
}

}  // namespace engine
