/*
 * Places a catalogue sprite on the screen as four corners and draws it as a quad. ScreenCorners
 * either projects the corners of a flat sprite one by one, or projects only the position of a
 * billboard and builds an upright or rolled rectangle around it. DrawWorld uses the corners only
 * when that succeeds, and SortDepth gives the depth used for ordering.
 */
#include "engine/render/SpriteRenderer.h"

#include <cmath>

#include "engine/render/Camera.h"

namespace engine {

float SpriteRenderer::SortDepth(const Camera& camera) const {
  return camera.WorldToScreenPoint(transform()->position()).z;
}

bool SpriteRenderer::ScreenCorners(const Camera& camera, std::array<Vector2, 4>* c) const {
  const Transform* t = transform();
  Vector3 scale = t->lossyScale();
  const float left = -pivot.x * size.x, right = (1.f - pivot.x) * size.x;
  const float bottom = -pivot.y * size.y, top = (1.f - pivot.y) * size.y;
  if (!billboard) {
    const Vector3 local[4] = {{left, top, 0}, {right, top, 0}, {right, bottom, 0}, {left, bottom, 0}};
    for (int i = 0; i < 4; ++i) {
      Vector3 s = camera.WorldToScreenPoint(t->TransformPoint(local[i]));
      // One corner at or before the near plane rejects the whole sprite. Corners already written
      // stay in `c`, so callers must ignore it on false.
      if (s.z <= camera.nearClipPlane) return false;
      (*c)[i] = Camera::ScreenToRenderer({s.x, s.y});
    }
    if (flipX) std::swap((*c)[0], (*c)[1]), std::swap((*c)[2], (*c)[3]);
    return true;
  }
  Vector3 s = camera.WorldToScreenPoint(t->position());
  if (s.z <= camera.nearClipPlane) return false;
  float ppu = camera.PixelsPerUnit(s.z);
  Vector2 anchor = Camera::ScreenToRenderer({s.x, s.y});
  Quaternion camRot = camera.transform()->rotation();
  Vector3 camRight = camRot * Vector3::right, camUp = camRot * Vector3::up;
  // Two mirrorings cancel out: flipX with a negative x scale shows the image unmirrored, and being
  // seen from behind toggles it once more.
  bool mirrored = flipX != (scale.x < 0.f);
  if (Vector3::Dot(t->right(), camRight) < 0.f) mirrored = !mirrored;
  Vector3 up = t->up();
  float ux = Vector3::Dot(up, camRight), uy = Vector3::Dot(up, camUp);
  // An up axis pointing along the view direction has no direction on screen, so the roll is zero.
  // An up axis pointing to the camera's right gives 90 degrees.
  float roll = (ux == 0.f && uy == 0.f) ? 0.f : std::atan2(ux, uy);  // clockwise on screen
  float cs = std::cos(roll), sn = std::sin(roll);
  float sx = std::fabs(scale.x) * ppu, sy = std::fabs(scale.y) * ppu;
  float l = left * sx, r = right * sx;
  // Mirrors the extent around the pivot: with pivot.x 0.25 and width 1, -0.25..0.75 becomes
  // -0.75..0.25. The corners below then swap sides so that the image itself is reversed too.
  if (mirrored) l = -right * sx, r = -left * sx;
  // Renderer y grows downward: the sprite's top is at -top.
  const Vector2 local[4] = {{mirrored ? r : l, -top * sy}, {mirrored ? l : r, -top * sy},
                            {mirrored ? l : r, -bottom * sy}, {mirrored ? r : l, -bottom * sy}};
  for (int i = 0; i < 4; ++i)
    (*c)[i] = {anchor.x + local[i].x * cs - local[i].y * sn, anchor.y + local[i].x * sn + local[i].y * cs};
  return true;
}

void SpriteRenderer::DrawWorld(Renderer& r, const Camera& camera) {
  if (sprite.empty() || color.a <= 0.f) return;
  std::array<Vector2, 4> corners;
  if (ScreenCorners(camera, &corners)) r.DrawSpriteQuad(sprite, corners, color, blackColor(), grey);
}

}  // namespace engine
