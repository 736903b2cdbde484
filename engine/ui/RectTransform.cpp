/*
 * Derives UI rectangles from anchors, pivot, size delta and the parent's size, and keeps them in
 * step with Transform positions that other code may change directly. Sync reconciles the two: a
 * local position that differs from the last one written counts as an outside move and updates the
 * anchored position; otherwise the anchored position decides. Shape setters sync, sync their
 * descendants, change the fields, sync again and then notify the canvas. Conversions to canvas or
 * screen units bring the ancestor chain up to date before going through world space.
 */
#include "engine/ui/RectTransform.h"

#include <algorithm>

#include "engine/ui/Canvas.h"

namespace engine {

RectTransform* EnsureRect(GameObject* go) {
  if (!go) return nullptr;
  if (auto* rt = go->GetComponent<RectTransform>()) return rt;
  return go->AddComponent<RectTransform>();
}

void RectTransform::Awake() {
  // The placement fields (defaults, or what a template or copy set) decide where the Transform is.
  Vector3 lp = transform()->localPosition();
  // Recording the current position as already written keeps the Sync below from taking it for an
  // outside move and overwriting the anchored position.
  written_ = {lp.x, lp.y};
  synced_ = true;
  // A world-space canvas root stays where its Transform puts it in the world.
  if (Canvas* c = GetComponent<Canvas>(); c && c->worldSpace()) return;
  Sync();
}

Canvas* RectTransform::canvas() const {
  const RectTransform* top = this;
  for (const RectTransform* r = this; r; r = r->parentRect()) top = r;
  if (top->ownCanvas_) return top->ownCanvas_;
  // A plain object breaks the chain of rectangles: look further up.
  for (Transform* t = top->transform()->parent(); t; t = t->parent())
    if (auto* c = t->gameObject()->GetComponent<Canvas>()) return c;
  return nullptr;
}

RectTransform* RectTransform::parentRect() const {
  if (ownCanvas_) return nullptr;  // the canvas is the top of its tree
  Transform* p = transform()->parent();
  if (!p) return nullptr;
  // The cache is keyed by the parent Transform, so reparenting misses it, and a destroyed
  // rectangle reads null and is looked up again. A parent without a rectangle is searched on each
  // call.
  if (parentKey_ == p)
    if (RectTransform* cached = parentRect_.get()) return cached;
  RectTransform* rt = p->gameObject()->GetComponent<RectTransform>();
  parentKey_ = p;
  parentRect_ = rt;
  return rt;
}

void RectTransform::LayOutForRead() const {
  // A read inside a layout pass must not start another one.
  if (Canvas::InLayout() || Canvas::Drawn() || !gameObject()) return;
  if (Canvas* c = Canvas::LayoutRootOf(transform())) c->LayOutForRead();
}

// Computes the rectangle from the fields alone, with the pivot at the origin, asking each parent
// in turn. A parent width of 400, anchors at 0.25 and 0.75 and a size delta of 20 give a width of
// 220, starting at -110 for a pivot of 0.5.
UIRect RectTransform::RawRect() const {
  Vector2 s;
  if (ownCanvas_) {
    s = ownCanvas_->size();
  } else {
    Vector2 ps = ParentSize();
    s = {ps.x * (anchorMax_.x - anchorMin_.x) + sizeDelta_.x, ps.y * (anchorMax_.y - anchorMin_.y) + sizeDelta_.y};
  }
  return {-pivot_.x * s.x, -pivot_.y * s.y, s.x, s.y};
}

Vector2 RectTransform::ParentSize() const {
  RectTransform* p = parentRect();
  return p ? p->RawRect().size() : Vector2{};
}

// The point in the parent's local space from which anchoredPosition is measured. For a parent 400
// wide with a centred pivot, both anchors at x = 1 give 200.
Vector2 RectTransform::AnchorReference() const {
  RectTransform* p = parentRect();
  if (!p) return {};
  UIRect pr = p->RawRect();
  return {pr.x + pr.width * (anchorMin_.x + (anchorMax_.x - anchorMin_.x) * pivot_.x),
          pr.y + pr.height * (anchorMin_.y + (anchorMax_.y - anchorMin_.y) * pivot_.y)};
}

void RectTransform::Sync() const {
  if (!gameObject() || ownCanvas_) return;  // the canvas places its own root
  Transform* t = transform();
  Vector3 lp = t->localPosition();
  Vector2 ref = AnchorReference();
  // Before the rectangle wakes its fields decide, as in Awake: a canvas that lays itself out while
  // its tree wakes reaches children that have not woken yet.
  if (synced_ && (lp.x != written_.x || lp.y != written_.y)) anchoredPosition_ = Vector2{lp.x, lp.y} - ref;
  // When only the parent's shape changed, the anchored position stays and the Transform moves with
  // the new reference point.
  written_ = ref + anchoredPosition_;
  synced_ = true;
  if (lp.x != written_.x || lp.y != written_.y) t->SetLocalPosition({written_.x, written_.y, lp.z});
}

Vector2 RectTransform::anchoredPosition() const {
  LayOutForRead();
  Sync();
  return anchoredPosition_;
}

namespace {
// Plain objects are walked through to reach rectangles below them, while an inactive object ends
// its branch.
void SyncTree(const Transform* t) {
  for (const Transform* c : t->children()) {
    if (!c->gameObject()->activeInHierarchy()) continue;
    if (const auto* rt = c->gameObject()->GetComponent<RectTransform>()) rt->Sync();
    SyncTree(c);
  }
}
}  // namespace

void RectTransform::SyncBelow() const { SyncTree(transform()); }

// This has to run before the fields change. A descendant moved through its Transform must be
// measured against the old rectangle, or its anchored position would absorb the change in shape.
void RectTransform::ShapeChanging() const { SyncBelow(); }

void RectTransform::ShapeChanged() {
  if (Canvas* c = Canvas::LayoutRootOf(transform())) c->MarkShaped(this);
}

void RectTransform::SetAnchoredPosition(Vector2 v) {
  // Absorbs a pending outside move first; otherwise the second Sync would see it and overwrite
  // `v`.
  Sync();
  anchoredPosition_ = v;
  Sync();
}

// Anchors and pivot move the reference point; the anchored position stays, as callers expect.
void RectTransform::SetAnchorMin(Vector2 v) { SetAnchors(v, anchorMax_); }
void RectTransform::SetAnchorMax(Vector2 v) { SetAnchors(anchorMin_, v); }
void RectTransform::SetAnchors(Vector2 min, Vector2 max) {
  Sync();
  if (min == anchorMin_ && max == anchorMax_) return;
  ShapeChanging();
  anchorMin_ = min;
  anchorMax_ = max;
  Sync();
  ShapeChanged();
}
void RectTransform::SetPivot(Vector2 v) {
  Sync();
  if (v == pivot_) return;
  ShapeChanging();
  pivot_ = v;
  Sync();
  ShapeChanged();
}
void RectTransform::SetSizeDelta(Vector2 v) {
  Sync();
  if (v == sizeDelta_) return;
  ShapeChanging();
  sizeDelta_ = v;
  Sync();
  ShapeChanged();
}

// With an anchored position of 10, a size delta of 40 and a pivot of 0.5, the offsets are -10 and
// 30.
Vector2 RectTransform::offsetMin() const {
  return anchoredPosition() - Vector2::Scale(sizeDelta_, pivot_);
}
Vector2 RectTransform::offsetMax() const {
  return anchoredPosition() + Vector2::Scale(sizeDelta_, Vector2::one - pivot_);
}
// Moves the min edge and holds the max edge still. Raising an offset of -10 to 0 cuts a size delta
// of 40 to 30 and shifts the anchored position from 10 to 15, so offsetMax stays 30.
void RectTransform::SetOffsetMin(Vector2 v) {
  Vector2 d = v - offsetMin();
  SetSizeDelta(sizeDelta_ - d);
  SetAnchoredPosition(anchoredPosition_ + Vector2::Scale(d, Vector2::one - pivot_));
}
void RectTransform::SetOffsetMax(Vector2 v) {
  Vector2 d = v - offsetMax();
  SetSizeDelta(sizeDelta_ + d);
  SetAnchoredPosition(anchoredPosition_ + Vector2::Scale(d, pivot_));
}

void RectTransform::Stretch() {
  Sync();
  // Writing the fields directly walks the descendants and notifies the canvas once for the whole
  // change.
  ShapeChanging();
  anchorMin_ = {0.f, 0.f};
  anchorMax_ = {1.f, 1.f};
  sizeDelta_ = {};
  anchoredPosition_ = {};
  Sync();
  ShapeChanged();
}

// Solves RawRect for the size delta: a wanted width of 220 under a 400 wide parent with anchors at
// 0.25 and 0.75 gives 20.
void RectTransform::SetSizeWithCurrentAnchors(Axis axis, float size) {
  int a = static_cast<int>(axis);
  Vector2 ps = ParentSize();
  Vector2 sd = sizeDelta_;
  if (a == 0) sd.x = size - ps.x * (anchorMax_.x - anchorMin_.x);
  else sd.y = size - ps.y * (anchorMax_.y - anchorMin_.y);
  SetSizeDelta(sd);
}

// Pins both anchors of one axis to the edge and leaves the other axis alone. Right edge, inset 10,
// size 100 and pivot 0.5 give -60, so the rectangle spans -110 to -10 from that edge.
void RectTransform::SetInsetAndSizeFromParentEdge(Edge edge, float inset, float size) {
  Sync();
  ShapeChanging();
  bool vertical = edge == Edge::Top || edge == Edge::Bottom;
  bool end = edge == Edge::Top || edge == Edge::Right;
  float anchor = end ? 1.f : 0.f;
  if (vertical) {
    anchorMin_.y = anchorMax_.y = anchor;
    sizeDelta_.y = size;
    anchoredPosition_.y = end ? -inset - size * (1.f - pivot_.y) : inset + size * pivot_.y;
  } else {
    anchorMin_.x = anchorMax_.x = anchor;
    sizeDelta_.x = size;
    anchoredPosition_.x = end ? -inset - size * (1.f - pivot_.x) : inset + size * pivot_.x;
  }
  Sync();
  ShapeChanged();
}

namespace {
// Brings every placement up to date on the way to the root; returns the canvas found there.
Canvas* SyncChain(const RectTransform* from) {
  from->rect();  // lays the canvas out first where nothing does each frame
  // TransformPoint goes through the parents' Transforms, so a stale ancestor would shift the
  // result.
  for (const RectTransform* r = from; r; r = r->parentRect()) r->Sync();
  return from->canvas();
}

// Local points of `rt` to canvas units, after SyncChain.
template <std::size_t N>
std::array<Vector2, N> ToCanvas(const RectTransform& rt, Canvas* c, const std::array<Vector2, N>& local) {
  std::array<Vector2, N> out;
  UIRect rr = c ? c->rectTransform()->rect() : UIRect{};
  for (std::size_t i = 0; i < N; ++i) {
    Vector3 world = rt.transform()->TransformPoint({local[i].x, local[i].y, 0.f});
    if (!c) {
      out[i] = {world.x, world.y};
      continue;
    }
    Vector3 inRoot = c->transform()->InverseTransformPoint(world);
    // Subtracting the root rectangle's minimum puts canvas (0, 0) at its min corner: in an 800
    // wide canvas with a centred pivot, local x 0 becomes 400.
    out[i] = {inRoot.x - rr.x, inRoot.y - rr.y};
  }
  return out;
}
}  // namespace

Vector2 RectTransform::LocalToCanvas(Vector2 local) const {
  Canvas* c = SyncChain(this);
  return ToCanvas<1>(*this, c, {local})[0];
}

// Reverses ToCanvas by adding the root's minimum back. Without a canvas, the point is taken as
// world x and y.
Vector2 RectTransform::CanvasToLocal(Vector2 canvasPt) const {
  Canvas* c = SyncChain(this);
  Vector3 world{canvasPt.x, canvasPt.y, 0.f};
  if (c) {
    UIRect rr = c->rectTransform()->rect();
    world = c->transform()->TransformPoint({canvasPt.x + rr.x, canvasPt.y + rr.y, 0.f});
  }
  Vector3 local = transform()->InverseTransformPoint(world);
  return {local.x, local.y};
}

Vector2 RectTransform::ScreenToLocal(Vector2 screenPx) const {
  Canvas* c = canvas();
  return CanvasToLocal(c ? c->ScreenToCanvas(screenPx) : screenPx);
}

// Corners run around the outline from the min corner, an order that the triangle indices in
// Image::Draw depend on.
std::array<Vector2, 4> RectTransform::CanvasCorners() const {
  Canvas* c = SyncChain(this);
  UIRect r = rect();
  return ToCanvas<4>(*this, c, {Vector2{r.xMin(), r.yMin()}, Vector2{r.xMin(), r.yMax()}, Vector2{r.xMax(), r.yMax()},
                                Vector2{r.xMax(), r.yMin()}});
}

std::array<Vector2, 4> RectTransform::ScreenCorners() const {
  auto c = CanvasCorners();
  if (Canvas* cv = canvas())
    for (Vector2& p : c) p = cv->CanvasToScreen(p);
  return c;
}

namespace {
// The result is axis-aligned, so a square of side 100 turned by 45 degrees reports about 141 by
// 141.
UIRect Bounds(const std::array<Vector2, 4>& c) {
  float x0 = c[0].x, x1 = c[0].x, y0 = c[0].y, y1 = c[0].y;
  for (const Vector2& p : c) {
    x0 = std::min(x0, p.x);
    x1 = std::max(x1, p.x);
    y0 = std::min(y0, p.y);
    y1 = std::max(y1, p.y);
  }
  return {x0, y0, x1 - x0, y1 - y0};
}
}  // namespace

UIRect RectTransform::CanvasRect() const { return Bounds(CanvasCorners()); }
UIRect RectTransform::ScreenRect() const { return Bounds(ScreenCorners()); }

}  // namespace engine
