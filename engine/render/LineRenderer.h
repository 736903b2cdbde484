#pragma once
#include <vector>

#include "engine/math/Vector3.h"
#include "engine/render/WorldRenderer.h"

namespace engine {

// A polyline through world points (or points local to the object), `width` in world units at
// the points' distance, its colour running from startColor to endColor. Turn it off and on with
// the component's enabled flag.
class LineRenderer : public WorldRenderer {
 public:
  bool useWorldSpace = true;
  bool loop = false;
  float width = 0.1f;
  Color startColor = Color::White();
  Color endColor = Color::White();

  void SetPositions(std::vector<Vector3> points) { positions_ = std::move(points); }
  const std::vector<Vector3>& positions() const { return positions_; }
  int positionCount() const { return static_cast<int>(positions_.size()); }
  // Resizes the list (new points at the origin).
  void SetPositionCount(int n) { positions_.resize(n < 0 ? 0 : static_cast<std::size_t>(n)); }
  // Out-of-range indices are ignored (and read as the origin).
  void SetPosition(int index, Vector3 p);
  Vector3 GetPosition(int index) const;

  WorldLayer worldLayer() const override { return WorldLayer::Line; }
  float SortDepth(const Camera& camera) const override;
  void DrawWorld(Renderer& r, const Camera& camera) override;

 private:
  std::vector<Vector3> positions_;
  std::vector<Vector2> screen_;
};

}  // namespace engine
