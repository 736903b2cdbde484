#include "engine/ui/Image.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/ui/Canvas.h"

namespace engine {

std::function<float(std::string_view)> Image::spriteAspect;

namespace {

// A pie of `amount` of a full turn inside `box`, as a triangle fan.
void DrawRadial(Renderer& r, Rect box, const FillSpec& f, Color c) {
  constexpr float kPi = 3.14159265f;
  // Start direction on screen (y down): bottom, right, top, left.
  static constexpr float kStart[4] = {kPi / 2.f, 0.f, -kPi / 2.f, kPi};
  float start = kStart[std::clamp(f.origin, 0, 3)];
  float sweep = 2.f * kPi * std::clamp(f.amount, 0.f, 1.f) * (f.clockwise ? 1.f : -1.f);  // +: clockwise on screen
  Vector2 center{box.x + box.w / 2.f, box.y + box.h / 2.f};
  float hw = box.w / 2.f, hh = box.h / 2.f;
  int steps = std::max(2, static_cast<int>(std::ceil(std::fabs(sweep) / (kPi / 32.f))));
  std::vector<Vector2> pts{center};
  for (int i = 0; i <= steps; ++i) {
    float a = start + sweep * static_cast<float>(i) / static_cast<float>(steps);
    float cx = std::cos(a), cy = std::sin(a);
    float t = std::min(std::fabs(cx) > 1e-6f ? hw / std::fabs(cx) : 1e9f, std::fabs(cy) > 1e-6f ? hh / std::fabs(cy) : 1e9f);
    pts.push_back({center.x + cx * t, center.y + cy * t});
  }
  std::vector<int> idx;
  for (int i = 1; i <= steps; ++i) idx.insert(idx.end(), {0, i, i + 1});
  r.DrawTriangles(pts, idx, c);
}

}  // namespace

void Image::Draw(const UIDrawContext& ctx) {
  float rot = 0.f;
  Rect box = ReferenceBox(ctx.canvas, &rot);
  if (box.w <= 0.f || box.h <= 0.f) return;
  Color c = DrawColor(ctx.alpha);
  if (c.a <= 0.f) return;
  if (preserveAspect && !sprite.empty()) {
    float aspect = spriteAspect ? spriteAspect(sprite) : 1.f;
    if (aspect > 0.f) {
      float w = std::min(box.w, box.h * aspect), h = w / aspect;
      box = {box.x + (box.w - w) / 2.f, box.y + (box.h - h) / 2.f, w, h};
    }
  }
  // A bar of 0 / 0 (an empty maximum) is an empty bar, not a NaN turned into a step count.
  float amount = std::isfinite(fillAmount) ? std::clamp(fillAmount, 0.f, 1.f) : 0.f;
  FillSpec fill{fillMethod, amount, fillOrigin, fillClockwise};
  bool filled = type == Type::Filled;
  if (filled && fill.amount <= 0.f) return;
  if (!sprite.empty()) {
    ctx.renderer.DrawSprite(sprite, box, c, rot, false, filled ? &fill : nullptr, material == Material::Grey);
    return;
  }
  // A plain colour block.
  if (filled && fill.method == FillSpec::Method::Radial360) {
    if (fill.amount >= 1.f) ctx.renderer.FillRect(box, c);
    else DrawRadial(ctx.renderer, box, fill, c);
    return;
  }
  if (filled && fill.method == FillSpec::Method::Horizontal) {
    float w = box.w * fill.amount;
    ctx.renderer.FillRect({fill.origin == 1 ? box.x + box.w - w : box.x, box.y, w, box.h}, c);
    return;
  }
  if (filled && fill.method == FillSpec::Method::Vertical) {
    float h = box.h * fill.amount;
    ctx.renderer.FillRect({box.x, fill.origin == 1 ? box.y : box.y + box.h - h, box.w, h}, c);
    return;
  }
  if (rot != 0.f) {
    // A turned block: two triangles through its corners.
    auto k = rectTransform()->CanvasCorners();
    Vector2 pts[4];
    for (int i = 0; i < 4; ++i) pts[i] = ctx.canvas.CanvasToReference(k[i]);
    static constexpr int kIdx[6] = {0, 1, 2, 0, 2, 3};
    ctx.renderer.DrawTriangles(pts, kIdx, c);
    return;
  }
  ctx.renderer.FillRect(box, c);
}

}  // namespace engine
