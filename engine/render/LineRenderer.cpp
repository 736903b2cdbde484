/*
 * Draws a polyline by projecting its points to renderer pixels and handing them to the Renderer,
 * whole for a single colour or segment by segment for a gradient. Thickness is one value for the
 * whole line, averaged from the scale at each point. Sorting uses the object's own position, even
 * when the points are in world space.
 */
#include "engine/render/LineRenderer.h"

#include "engine/render/Camera.h"
#include "engine/render/RenderLog.h"

namespace engine {

void LineRenderer::SetPosition(int index, Vector3 p) {
  if (index < 0 || index >= positionCount()) {
    RenderLog("LineRenderer::SetPosition index " + std::to_string(index) + " outside " +
              std::to_string(positionCount()) + " points ignored");
    return;
  }
  positions_[static_cast<std::size_t>(index)] = p;
}

Vector3 LineRenderer::GetPosition(int index) const {
  if (index < 0 || index >= positionCount()) return Vector3::zero;
  return positions_[static_cast<std::size_t>(index)];
}

float LineRenderer::SortDepth(const Camera& camera) const {
  return camera.WorldToScreenPoint(transform()->position()).z;
}

void LineRenderer::DrawWorld(Renderer& r, const Camera& camera) {
  if (positions_.size() < 2) return;
  screen_.clear();
  float ppu = 0.f;
  for (const Vector3& p : positions_) {
    Vector3 s = camera.WorldToScreenPoint(useWorldSpace ? p : transform()->TransformPoint(p));
    if (s.z <= camera.nearClipPlane) return;  // a line crossing the camera plane has no sound image
    ppu += camera.PixelsPerUnit(s.z);
    screen_.push_back(Camera::ScreenToRenderer({s.x, s.y}));
  }
  // Scales of 60 and 40 pixels per unit average 50, so a width of 0.1 gives 5 pixels.
  const float px = width * ppu / static_cast<float>(positions_.size());
  if (startColor == endColor) {
    r.DrawPolyline(screen_, px, startColor, loop);
    return;
  }
  // A gradient: each segment in the colour at its middle.
  const std::size_t segments = loop ? screen_.size() : screen_.size() - 1;
  for (std::size_t i = 0; i < segments; ++i) {
    // Four segments take t = 0.125, 0.375, 0.625 and 0.875, so neither end colour is reached
    // exactly.
    float t = (i + 0.5f) / static_cast<float>(segments);
    Color c(startColor.r + (endColor.r - startColor.r) * t, startColor.g + (endColor.g - startColor.g) * t,
            startColor.b + (endColor.b - startColor.b) * t, startColor.a + (endColor.a - startColor.a) * t);
    // The remainder matters only for a loop, whose last segment runs back to point 0.
    const Vector2 seg[2] = {screen_[i], screen_[(i + 1) % screen_.size()]};
    r.DrawPolyline(seg, px, c, false);
  }
}

}  // namespace engine
