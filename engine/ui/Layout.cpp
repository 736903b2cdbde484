/*
 * Works out what size UI objects want and writes the resulting rectangles to their RectTransforms.
 * A group's ApplyIfChanged gathers its settings, its children's data and its own size as floats,
 * and runs SetLayout only when that list differs from the last one or the group is dirty.
 * SetLayout works out the positions and hands each child to PlaceChild. Groups are layout elements
 * too, so a nested group answers its parent's size query from its own children. Enabled groups and
 * fitters sit in static lists, one for groups and one for fitters, and a shared counter moves with
 * each switch.
 */
#include "engine/ui/Layout.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/Canvas.h"

namespace engine {

// ---------------------------------------------------------------------------------------------
// LayoutUtility

namespace {

// One pass keeps two results: the largest ordinary answer and the last non-negative LayoutElement
// answer. With an ordinary answer of 80, a LayoutElement set to 50 gives 50, and one left at -1
// gives 80.
template <class Get>
float Query(GameObject* go, Get get, float fallback) {
  if (!go) return fallback;
  // Starting at -1 keeps a real answer of 0 apart from no answer at all.
  float best = -1.f, forced = -1.f;
  for (const auto& c : go->components()) {
    if (c->destroyRequested() || !c->enabled()) continue;
    auto* e = dynamic_cast<ILayoutElement*>(c.get());
    if (!e) continue;
    float v = get(e);
    if (dynamic_cast<LayoutElement*>(c.get())) {
      if (v >= 0.f) forced = v;
    } else {
      best = std::max(best, v);
    }
  }
  if (forced >= 0.f) return forced;
  return best >= 0.f ? best : fallback;
}

}  // namespace

float LayoutUtility::GetMinSize(GameObject* go, int axis) {
  return Query(go, [axis](ILayoutElement* e) { return e->minSize(axis); }, 0.f);
}
// A preferred size of 100 with a min of 120 gives 120, so shrinking in SetLayout always runs
// downwards from preferred to min.
float LayoutUtility::GetPreferredSize(GameObject* go, int axis) {
  float p = Query(go, [axis](ILayoutElement* e) { return e->preferredSize(axis); }, 0.f);
  return std::max(p, GetMinSize(go, axis));
}
float LayoutUtility::GetFlexibleSize(GameObject* go, int axis) {
  return Query(go, [axis](ILayoutElement* e) { return e->flexibleSize(axis); }, 0.f);
}
bool LayoutUtility::IgnoresLayout(GameObject* go) {
  // Null counts as ignored, so a caller simply leaves it out.
  if (!go) return true;
  for (auto* le : go->GetComponents<LayoutElement>())
    if (le->enabled() && le->ignoreLayout) return true;
  return false;
}

// ---------------------------------------------------------------------------------------------
// The controllers switched on

std::uint64_t LayoutControllers::switches = 0;

namespace {

template <class T>
std::vector<Ref<T>>& Switched() {
  static std::vector<Ref<T>> list;
  return list;
}

template <class T>
void SwitchOn(T* c) {
  // Dead entries are dropped before adding, so controllers destroyed without a matching SwitchOff
  // do not pile up.
  auto& list = Switched<T>();
  std::erase_if(list, [](const Ref<T>& r) { return !r; });
  list.push_back(c);
  ++LayoutControllers::switches;
}

template <class T>
void SwitchOff(T* c) {
  std::erase_if(Switched<T>(), [c](const Ref<T>& r) { return !r || r.get() == c; });
  ++LayoutControllers::switches;
}

}  // namespace

// Both functions return the live list, so switching a controller on or off while iterating over it
// invalidates the iterators.
const std::vector<Ref<LayoutGroup>>& LayoutControllers::Groups() { return Switched<LayoutGroup>(); }
const std::vector<Ref<ContentSizeFitter>>& LayoutControllers::Fitters() { return Switched<ContentSizeFitter>(); }

// `this` is a LayoutGroup pointer here whatever the derived class, so rows, columns and grids
// share one list.
void LayoutGroup::OnEnable() { SwitchOn(this); }
void LayoutGroup::OnDisable() { SwitchOff(this); }
void ContentSizeFitter::OnEnable() { SwitchOn(this); }
void ContentSizeFitter::OnDisable() { SwitchOff(this); }

// ---------------------------------------------------------------------------------------------
// LayoutGroup

std::vector<RectTransform*> LayoutGroup::LayoutChildren() const {
  std::vector<RectTransform*> out;
  for (Transform* t : transform()->children()) {
    GameObject* go = t->gameObject();
    // This tests the child's own active flag, so a group measures the same while one of its
    // ancestors is inactive.
    if (!go->activeSelf() || go->destroyRequested() || LayoutUtility::IgnoresLayout(go)) continue;
    if (auto* rt = go->GetComponent<RectTransform>()) out.push_back(rt);
  }
  return out;
}

void LayoutGroup::SetDirty() {
  dirty_ = true;
  if (Canvas* c = Canvas::LayoutRootOf(transform())) c->MarkLayoutDirty();
}

void LayoutGroup::AppendSettings(std::vector<float>& out) const {
  out.insert(out.end(), {padding.left, padding.right, padding.top, padding.bottom, static_cast<float>(childAlignment)});
}

// Returns true only after a rebuild. The comparison also covers list length, so an added or
// removed child shows up even when the other values match.
bool LayoutGroup::ApplyIfChanged() {
  std::vector<float> inputs;
  inputs.reserve(lastInputs_.size());
  AppendSettings(inputs);
  AppendInputs(inputs);
  auto* rt = GetComponent<RectTransform>();
  if (!rt) return false;
  Vector2 s = rt->size();
  inputs.insert(inputs.end(), {s.x, s.y});
  if (!dirty_ && inputs == lastInputs_) return false;
  // Inputs are stored and the flag cleared before SetLayout runs, so a SetDirty raised during
  // placement survives to the next call.
  lastInputs_ = std::move(inputs);
  dirty_ = false;
  SetLayout();
  return true;
}

// Turns a top-left position with y down into an anchored pivot position with y up. A 40 by 20
// child with pivot (0.5, 0.5) at (10, 5) gets the anchored position (30, -15).
void LayoutGroup::PlaceChild(RectTransform* child, Vector2 pos, Vector2 size, RectTransform* /*parent*/) {
  Vector2 pv = child->pivot();
  Vector2 top{0.f, 1.f};
  if (child->anchorMin() != top || child->anchorMax() != top) child->SetAnchors(top, top);
  // With both anchors on one point the parent's size drops out, so sizeDelta is the child's size
  // outright.
  if (child->sizeDelta() != size) child->SetSizeDelta(size);
  Vector2 ap{pos.x + size.x * pv.x, -pos.y - size.y * (1.f - pv.y)};
  if (child->anchoredPosition() != ap) child->SetAnchoredPosition(ap);
}

// ---------------------------------------------------------------------------------------------
// Horizontal and vertical groups

float HorizontalOrVerticalLayoutGroup::ChildSize(RectTransform* c, int axis, bool preferred) const {
  // On an axis the group does not control, min and preferred are both the current size.
  if (!Controls(axis)) return axis == 0 ? c->size().x : c->size().y;
  return preferred ? LayoutUtility::GetPreferredSize(c->gameObject(), axis)
                   : LayoutUtility::GetMinSize(c->gameObject(), axis);
}

float HorizontalOrVerticalLayoutGroup::Total(int axis, bool preferred) const {
  int main = vertical_ ? 1 : 0;
  float pad = axis == 0 ? padding.horizontal() : padding.vertical();
  auto kids = LayoutChildren();
  float sum = 0.f, best = 0.f;
  for (RectTransform* c : kids) {
    float v = ChildSize(c, axis, preferred);
    sum += v;
    best = std::max(best, v);
  }
  // Along the main axis, padding of 10, children of 30 and 50 and spacing of 10 give 100. The
  // empty check matters because size() - 1 is unsigned and would wrap at zero.
  if (axis == main) return pad + sum + (kids.empty() ? 0.f : spacing * static_cast<float>(kids.size() - 1));
  return pad + best;
}

float HorizontalOrVerticalLayoutGroup::flexibleSize(int) const { return -1.f; }

void HorizontalOrVerticalLayoutGroup::AppendSettings(std::vector<float>& in) const {
  LayoutGroup::AppendSettings(in);
  in.insert(in.end(), {vertical_ ? 1.f : 0.f, spacing, childControlWidth ? 1.f : 0.f, childControlHeight ? 1.f : 0.f,
                       childForceExpandWidth ? 1.f : 0.f, childForceExpandHeight ? 1.f : 0.f});
}

void HorizontalOrVerticalLayoutGroup::AppendInputs(std::vector<float>& in) const {
  for (RectTransform* c : LayoutChildren()) {
    // The id reveals a reorder or a swap between children of equal size. A float holds integers
    // exactly up to 16777216 (2^24), so the remainder is not rounded.
    in.push_back(static_cast<float>(c->instanceId() % 16777216));
    for (int a = 0; a < 2; ++a) {
      in.push_back(ChildSize(c, a, true));
      in.push_back(ChildSize(c, a, false));
      in.push_back(Controls(a) ? LayoutUtility::GetFlexibleSize(c->gameObject(), a) : 0.f);
    }
  }
}

// Axis m runs along the row or column and x across it, so one routine serves both. `sz` is a
// child's own length, while `slot` is the stretch of the main axis reserved for it.
void HorizontalOrVerticalLayoutGroup::SetLayout() {
  auto* self = GetComponent<RectTransform>();
  auto kids = LayoutChildren();
  if (kids.empty()) return;
  const int m = vertical_ ? 1 : 0, x = 1 - m;
  Vector2 size = self->size();
  float innerMain = m == 0 ? size.x - padding.horizontal() : size.y - padding.vertical();
  float innerCross = x == 0 ? size.x - padding.horizontal() : size.y - padding.vertical();
  float startMain = m == 0 ? padding.left : padding.top;
  float startCross = x == 0 ? padding.left : padding.top;
  float alignMain = m == 0 ? AnchorX(childAlignment) : AnchorYDown(childAlignment);
  float alignCross = x == 0 ? AnchorX(childAlignment) : AnchorYDown(childAlignment);

  const std::size_t n = kids.size();
  std::vector<float> sz(n), slot(n);
  float sum = spacing * static_cast<float>(n - 1);
  for (std::size_t i = 0; i < n; ++i) sum += sz[i] = ChildSize(kids[i], m, true);
  float extra = innerMain - sum;
  if (Controls(m)) {
    if (extra > 0.f) {
      // Spare space is split by flexible weight, and force-expand makes each weight at least 1.
      // With 200 inside, children of 50 and 70 and spacing of 10, the spare 70 splits evenly into
      // sizes of 85 and 105. If all weights are zero, the space is left to the alignment.
      std::vector<float> flex(n);
      float total = 0.f;
      for (std::size_t i = 0; i < n; ++i)
        total += flex[i] = std::max(LayoutUtility::GetFlexibleSize(kids[i]->gameObject(), m), Expands(m) ? 1.f : 0.f);
      if (total > 0.f) {
        for (std::size_t i = 0; i < n; ++i) sz[i] += extra * flex[i] / total;
        extra = 0.f;
      }
    } else if (extra < 0.f) {
      // Shrink from preferred towards min.
      float minSum = spacing * static_cast<float>(n - 1);
      // With 100 inside, no spacing, preferred sizes of 80 and 60 and mins of 40 and 20, t is (100
      // - 60) / 80 = 0.5, giving 60 and 40. Below the sum of mins, t stays at 0 and the children
      // overflow.
      std::vector<float> mins(n);
      for (std::size_t i = 0; i < n; ++i) minSum += mins[i] = ChildSize(kids[i], m, false);
      float range = sum - minSum;
      float t = range > 0.f ? std::clamp((innerMain - minSum) / range, 0.f, 1.f) : 0.f;
      for (std::size_t i = 0; i < n; ++i) sz[i] = mins[i] + (sz[i] - mins[i]) * t;
      // Recomputed from the final sizes: about zero when they fit, negative when even the mins
      // overflow, in which case the alignment decides which side sticks out.
      extra = 0.f;
      for (std::size_t i = 0; i < n; ++i) extra -= sz[i];
      extra += innerMain - spacing * static_cast<float>(n - 1);
    }
  }
  for (std::size_t i = 0; i < n; ++i) slot[i] = sz[i];
  // Uncontrolled children keep their size and only their slots grow. An extra 40 over two children
  // adds 20 to each slot, and an alignment of 0.5 puts each child 10 into its slot.
  if (!Controls(m) && Expands(m) && extra > 0.f) {
    for (float& s : slot) s += extra / static_cast<float>(n);
    extra = 0.f;
  }

  float pos = startMain + extra * alignMain;
  for (std::size_t i = 0; i < n; ++i) {
    RectTransform* c = kids[i];
    float cross;
    if (Controls(x)) {
      float mn = LayoutUtility::GetMinSize(c->gameObject(), x);
      float pref = LayoutUtility::GetPreferredSize(c->gameObject(), x);
      float flex = std::max(LayoutUtility::GetFlexibleSize(c->gameObject(), x), Expands(x) ? 1.f : 0.f);
      // With 50 inside, a min of 20 and a preferred size of 30, the child gets 30, or 50 if it is
      // flexible. The inner max keeps the clamp bounds in order, which std::clamp requires.
      cross = flex > 0.f ? std::max(innerCross, mn) : std::clamp(innerCross, mn, std::max(mn, pref));
    } else {
      cross = x == 0 ? c->size().x : c->size().y;
    }
    float crossPos = startCross + (innerCross - cross) * alignCross;
    float mainPos = pos + (slot[i] - sz[i]) * alignMain;
    Vector2 p = m == 0 ? Vector2{mainPos, crossPos} : Vector2{crossPos, mainPos};
    Vector2 s = m == 0 ? Vector2{sz[i], cross} : Vector2{cross, sz[i]};
    PlaceChild(c, p, s, self);
    pos += slot[i] + spacing;
  }
}

// ---------------------------------------------------------------------------------------------
// Grid

void GridLayoutGroup::GridShape(int count, int* cols, int* rows) const {
  // Division rounds up, so 7 children in 3 columns need 3 rows. The column count is kept at 1 or
  // more because it is used as a divisor.
  int c = 1, r = 1;
  if (constraint == Constraint::FixedColumnCount) {
    c = std::max(1, constraintCount);
    r = (count + c - 1) / c;
  } else if (constraint == Constraint::FixedRowCount) {
    r = std::max(1, constraintCount);
    c = std::max(1, (count + r - 1) / r);
  } else {
    auto* rt = GetComponent<RectTransform>();
    float w = rt ? rt->size().x - padding.horizontal() : 0.f;
    float step = cellSize.x + spacing.x;
    // One spacing is added because n cells have only n - 1 gaps: a width of 320 with cells of 100
    // and spacing of 10 gives 330 / 110 = 3. The 0.001 keeps rounding from losing a column that
    // fits exactly.
    c = step > 0.f ? std::max(1, static_cast<int>(std::floor((w + spacing.x + 0.001f) / step))) : 1;
    r = (count + c - 1) / c;
  }
  *cols = c;
  *rows = count == 0 ? 0 : r;
}

float GridLayoutGroup::preferredSize(int axis) const {
  int n = static_cast<int>(LayoutChildren().size());
  int cols = 0, rows = 0;
  GridShape(n, &cols, &rows);
  if (axis == 0) {
    // The flexible column count above follows the current width, so the preferred width uses a
    // near-square shape instead: 10 children ask for 4 columns.
    if (constraint == Constraint::Flexible) cols = std::max(1, static_cast<int>(std::ceil(std::sqrt(static_cast<float>(n)))));
    cols = std::min(cols, std::max(n, 1));
    return padding.horizontal() + cellSize.x * static_cast<float>(cols) + spacing.x * static_cast<float>(cols - 1);
  }
  return padding.vertical() + cellSize.y * static_cast<float>(rows) + spacing.y * static_cast<float>(std::max(rows - 1, 0));
}

void GridLayoutGroup::AppendSettings(std::vector<float>& in) const {
  LayoutGroup::AppendSettings(in);
  in.insert(in.end(), {cellSize.x, cellSize.y, spacing.x, spacing.y, static_cast<float>(constraint),
                       static_cast<float>(constraintCount)});
}

void GridLayoutGroup::AppendInputs(std::vector<float>& in) const {
  // Cells have a fixed size, so the children's own sizes are not inputs and changing them does not
  // rebuild the grid.
  for (RectTransform* c : LayoutChildren()) in.push_back(static_cast<float>(c->instanceId() % 16777216));
}

void GridLayoutGroup::SetLayout() {
  auto* self = GetComponent<RectTransform>();
  auto kids = LayoutChildren();
  int n = static_cast<int>(kids.size());
  if (n == 0) return;
  int cols = 0, rows = 0;
  GridShape(n, &cols, &rows);
  int cellsX = std::min(cols, n);
  Vector2 size = self->size();
  float needW = cellSize.x * static_cast<float>(cellsX) + spacing.x * static_cast<float>(cellsX - 1);
  float needH = cellSize.y * static_cast<float>(rows) + spacing.y * static_cast<float>(rows - 1);
  // The block of cells is aligned as a whole. A width of 350 without padding, holding 320 of
  // cells, starts at 15 when the factor is 0.5.
  float x0 = padding.left + (size.x - padding.horizontal() - needW) * AnchorX(childAlignment);
  float y0 = padding.top + (size.y - padding.vertical() - needH) * AnchorYDown(childAlignment);
  for (int i = 0; i < n; ++i) {
    int col = i % cols, row = i / cols;
    PlaceChild(kids[i], {x0 + static_cast<float>(col) * (cellSize.x + spacing.x), y0 + static_cast<float>(row) * (cellSize.y + spacing.y)},
               cellSize, self);
  }
}

// ---------------------------------------------------------------------------------------------
// ContentSizeFitter

void ContentSizeFitter::Fit() {
  auto* rt = GetComponent<RectTransform>();
  if (!rt) return;
  // Width goes first because a flexible grid derives its row count, and so its preferred height,
  // from the width just set.
  for (int axis = 0; axis < 2; ++axis) {
    FitMode mode = axis == 0 ? horizontalFit : verticalFit;
    if (mode == FitMode::Unconstrained) continue;
    float want = mode == FitMode::MinSize ? LayoutUtility::GetMinSize(gameObject(), axis)
                                          : LayoutUtility::GetPreferredSize(gameObject(), axis);
    // The small tolerance keeps rounding differences from resizing the object on every pass.
    float have = axis == 0 ? rt->size().x : rt->size().y;
    if (std::fabs(want - have) > 0.001f)
      rt->SetSizeWithCurrentAnchors(axis == 0 ? RectTransform::Axis::Horizontal : RectTransform::Axis::Vertical, want);
  }
}

}  // namespace engine
