#pragma once
#include <string>

#include "engine/math/Vector2.h"
#include "engine/render/WorldRenderer.h"

namespace engine {

// A catalogue sprite in the world. `size` is in world units (times the object's scale); `pivot`
// is the point of the sprite at the object's position, (0,0) bottom left to (1,1) top right.
// A billboard faces the camera and turns with the object's up axis; it shows mirrored when the
// object's right axis points away from the camera's, as a flat sprite seen from behind. Without
// billboard the sprite lies in the object's local x-y plane. A negative x scale or flipX mirrors.
// The colour multiplies the sprite; "_Black" of the property block sets its black point.
class SpriteRenderer : public WorldRenderer {
 public:
  std::string sprite;
  Color color = Color::White();
  Vector2 size{1.f, 1.f};
  Vector2 pivot{0.5f, 0.5f};
  bool billboard = true;
  bool flipX = false;
  int order = 0;  // sorting order

  int sortingOrder() const override { return order; }
  float SortDepth(const Camera& camera) const override;
  void DrawWorld(Renderer& r, const Camera& camera) override;
  // Renderer-space corners (top left, top right, bottom right, bottom left of the image); false
  // when the sprite is not in front of the camera.
  bool ScreenCorners(const Camera& camera, std::array<Vector2, 4>* corners) const;
};

}  // namespace engine
