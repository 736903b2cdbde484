/*
 * Answers geometry questions for graphics through their RectTransform, and combines the
 * CanvasGroup settings that apply to an object by climbing its parents. Without a rectangle there
 * is no canvas, no hit and an empty box.
 */
#include "engine/ui/Graphic.h"

#include <cmath>

#include "engine/ui/Canvas.h"

namespace engine {

Canvas* Graphic::canvas() const {
  auto* rt = rectTransform();
  return rt ? rt->canvas() : nullptr;
}

bool Graphic::HitTest(Vector2 canvasPt) const {
  auto* rt = rectTransform();
  return rt && rt->ContainsCanvasPoint(canvasPt);
}

// Returns the box as if unrotated about its centre, with the turn given separately in rotationDeg.
Rect Graphic::ReferenceBox(const Canvas& canvas, float* rotationDeg) const {
  auto* rt = rectTransform();
  if (!rt) return {};
  auto c = rt->CanvasCorners();
  Vector2 bl = canvas.CanvasToReference(c[0]), tl = canvas.CanvasToReference(c[1]);
  Vector2 tr = canvas.CanvasToReference(c[2]), br = canvas.CanvasToReference(c[3]);
  Vector2 center = (bl + tl + tr + br) * 0.25f;
  float w = (br - bl).magnitude(), h = (tl - bl).magnitude();
  if (rotationDeg) {
    Vector2 d = br - bl;
    // Reference y points down, so a positive angle is clockwise on screen: a bottom edge running
    // straight down gives 90. Tiny angles from rounding become exactly 0.
    float deg = w > 0.f ? std::atan2(d.y, d.x) * 57.2957795f : 0.f;
    if (std::fabs(deg) < 0.01f) deg = 0.f;
    *rotationDeg = deg;
  }
  return {center.x - w / 2.f, center.y - h / 2.f, w, h};
}

namespace {
// Visits enabled groups from the object upward. One that ignores its parents ends the climb after
// its own object's groups are done.
template <class F>
void ForGroups(const GameObject* go, F f) {
  for (const Transform* t = go ? go->transform() : nullptr; t; t = t->parent()) {
    bool stop = false;
    for (auto* g : t->gameObject()->GetComponents<CanvasGroup>()) {
      if (!g->enabled()) continue;
      f(*g);
      stop = stop || g->ignoreParentGroups;
    }
    if (stop) return;
  }
}
}  // namespace

// Alphas multiply: 0.5 inside 0.5 gives 0.25, and no group gives 1.
float CanvasGroup::GroupAlpha(const GameObject* go) {
  float a = 1.f;
  ForGroups(go, [&](const CanvasGroup& g) { a *= g.alpha; });
  return a;
}
bool CanvasGroup::GroupsInteractable(const GameObject* go) {
  bool on = true;
  ForGroups(go, [&](const CanvasGroup& g) { on = on && g.interactable; });
  return on;
}
bool CanvasGroup::GroupsBlockRaycasts(const GameObject* go) {
  bool on = true;
  ForGroups(go, [&](const CanvasGroup& g) { on = on && g.blocksRaycasts; });
  return on;
}

}  // namespace engine
