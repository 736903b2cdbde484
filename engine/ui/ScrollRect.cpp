/*
 * Scrolls a content rectangle behind a masked viewport by drag, wheel or normalized position. The
 * scrolling calls shift the content with MoveContent, in canvas units, and then call Clamp to
 * close gaps at the viewport's edges. Edges are compared as canvas rectangles, so content and
 * viewport need not share a parent or scale.
 */
#include "engine/ui/ScrollRect.h"

#include <cmath>

#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"

namespace engine {

RectTransform* ScrollRect::View() const {
  if (RectTransform* v = viewport.get()) return v;
  return GetComponent<RectTransform>();
}

void ScrollRect::Awake() {
  EnsureRect(gameObject());
  if (RectTransform* v = View(); v && !v->GetComponent<RectMask2D>()) v->gameObject()->AddComponent<RectMask2D>();
}

void ScrollRect::MoveContent(Vector2 d) {
  RectTransform* c = content.get();
  if (!c) return;
  // Canvas units to the content parent's local units.
  float k = 1.f;
  // Corners 0 and 3 are the bottom ones, so their distance is the parent's width on the canvas. If
  // that is 200 for a local width of 100, k is 2 and a move of 10 becomes 5.
  if (RectTransform* p = c->parentRect()) {
    auto corners = p->CanvasCorners();
    float w = p->rect().width;
    if (w > 0.f) k = (corners[3] - corners[0]).magnitude() / w;
  }
  // Written this way round so that NaN returns too, not just a scale of zero.
  if (!(k > 0.f)) return;
  c->SetAnchoredPosition(c->anchoredPosition() + d / k);
}

void ScrollRect::Clamp() {
  RectTransform* v = View();
  // Checked again because the viewport may have changed since Awake.
  if (v && !v->GetComponent<RectMask2D>()) v->gameObject()->AddComponent<RectMask2D>();
  if (movementType != MovementType::Clamped || !content || !v) return;
  UIRect C = content->CanvasRect(), V = v->CanvasRect();
  Vector2 off;
  if (horizontal) {
    // Narrow content is held at the left edge. Otherwise a gap is closed: with the view at 0..100
    // and content at -250..50, off.x is 50.
    if (C.width <= V.width) off.x = V.xMin() - C.xMin();
    else if (C.xMin() > V.xMin()) off.x = V.xMin() - C.xMin();
    else if (C.xMax() < V.xMax()) off.x = V.xMax() - C.xMax();
  }
  if (vertical) {
    // Short content is held at the top.
    if (C.height <= V.height) off.y = V.yMax() - C.yMax();
    else if (C.yMax() < V.yMax()) off.y = V.yMax() - C.yMax();
    else if (C.yMin() > V.yMin()) off.y = V.yMin() - C.yMin();
  }
  if (std::fabs(off.x) > 1e-4f || std::fabs(off.y) > 1e-4f) MoveContent(off);
}

Vector2 ScrollRect::normalizedPosition() const {
  RectTransform* v = View();
  if (!content || !v) return {};
  UIRect C = content->CanvasRect(), V = v->CanvasRect();
  Vector2 n;
  // 0 aligns the left edges, 1 the right ones: content 300 wide, 50 left of a 100 wide view, gives
  // 50 / 200 = 0.25. Without room to scroll the division is skipped.
  n.x = C.width > V.width ? (V.xMin() - C.xMin()) / (C.width - V.width) : (V.xMin() > C.xMin() ? 1.f : 0.f);
  n.y = C.height > V.height ? (V.yMin() - C.yMin()) / (C.height - V.height) : (V.yMin() > C.yMin() ? 1.f : 0.f);
  return n;
}

void ScrollRect::SetNormalizedPosition(Vector2 p) {
  SetHorizontalNormalizedPosition(p.x);
  SetVerticalNormalizedPosition(p.y);
}

void ScrollRect::SetHorizontalNormalizedPosition(float t) {
  RectTransform* v = View();
  if (!content || !v) return;
  UIRect C = content->CanvasRect(), V = v->CanvasRect();
  // The inverse of normalizedPosition: t = 0.25 with 200 of room puts the content's left edge 50
  // left of the view's.
  float want = V.xMin() - t * (C.width - V.width);
  MoveContent({want - C.xMin(), 0.f});
  Clamp();
}

void ScrollRect::SetVerticalNormalizedPosition(float t) {
  RectTransform* v = View();
  if (!content || !v) return;
  UIRect C = content->CanvasRect(), V = v->CanvasRect();
  float want = V.yMin() - t * (C.height - V.height);
  MoveContent({0.f, want - C.yMin()});
  Clamp();
}

void ScrollRect::ScrollBy(Vector2 d) {
  MoveContent({horizontal ? d.x : 0.f, vertical ? d.y : 0.f});
  Clamp();
}

void ScrollRect::OnBeginDrag(PointerEventData&) { dragging_ = true; }
void ScrollRect::OnEndDrag(PointerEventData&) { dragging_ = false; }

void ScrollRect::OnDrag(PointerEventData& e) {
  Canvas* c = View() ? View()->canvas() : nullptr;
  // ScrollBy takes canvas units, hence the division by the canvas scale.
  float s = c ? c->scaleFactor() : 1.f;
  ScrollBy(e.delta / s);
}

void ScrollRect::OnScroll(PointerEventData& e) {
  // Wheel up shows what is above.
  if (vertical) ScrollBy({0.f, -e.delta.y * scrollSensitivity});
  else ScrollBy({e.delta.y * scrollSensitivity, 0.f});
}

}  // namespace engine
