#pragma once
#include <cstdint>
#include <vector>

#include "engine/core/Core.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UITypes.h"

namespace engine {

// Sizes an element asks of a layout: min, preferred and flexible (share of spare space), per axis
// (0 horizontal, 1 vertical). Negative means "no opinion".
class ILayoutElement {
 public:
  virtual ~ILayoutElement() = default;
  virtual float minSize(int /*axis*/) const { return -1.f; }
  virtual float preferredSize(int /*axis*/) const { return -1.f; }
  virtual float flexibleSize(int /*axis*/) const { return -1.f; }
};

// Explicit sizes for layout; set values override what the element's graphic or group would ask.
class LayoutElement : public Component, public ILayoutElement {
 public:
  bool ignoreLayout = false;
  float minWidth = -1.f, minHeight = -1.f;
  float preferredWidth = -1.f, preferredHeight = -1.f;
  float flexibleWidth = -1.f, flexibleHeight = -1.f;
  template <class V> void Visit(V& v) {
    v("ignoreLayout", ignoreLayout);
    v("minWidth", minWidth);
    v("minHeight", minHeight);
    v("preferredWidth", preferredWidth);
    v("preferredHeight", preferredHeight);
    v("flexibleWidth", flexibleWidth);
    v("flexibleHeight", flexibleHeight);
  }
  float minSize(int axis) const override { return axis == 0 ? minWidth : minHeight; }
  float preferredSize(int axis) const override { return axis == 0 ? preferredWidth : preferredHeight; }
  float flexibleSize(int axis) const override { return axis == 0 ? flexibleWidth : flexibleHeight; }
};

namespace LayoutUtility {
// Combined over the object's enabled layout elements: a LayoutElement's set value wins,
// otherwise the largest answer; 0 when nobody answers. Preferred is never below min.
float GetMinSize(GameObject* go, int axis);
float GetPreferredSize(GameObject* go, int axis);
float GetFlexibleSize(GameObject* go, int axis);
bool IgnoresLayout(GameObject* go);
}  // namespace LayoutUtility

// Places its active children. Rebuilds only when its inputs change (its size, its settings, the
// children and their sizes), or after SetDirty().
class LayoutGroup : public Component, public ILayoutElement {
 public:
  RectOffset padding;
  TextAnchor childAlignment = TextAnchor::UpperLeft;

  template <class V> void Visit(V& v) {
    v("padding", padding);
    v("childAlignment", childAlignment);
  }

  void SetDirty();
  void OnEnable() override;
  void OnDisable() override;
  // Rebuilds when something changed; true when it did.
  bool ApplyIfChanged();
  // The children the group places, in sibling order.
  std::vector<RectTransform*> LayoutChildren() const;
  // The group's own settings, as numbers (what a canvas compares to see a change).
  virtual void AppendSettings(std::vector<float>& out) const;

 protected:
  virtual void SetLayout() = 0;
  virtual void AppendInputs(std::vector<float>& inputs) const = 0;
  // Places a child with its top-left at `pos` (from the group's top-left, y down) with `size`.
  static void PlaceChild(RectTransform* child, Vector2 pos, Vector2 size, RectTransform* parent);

 private:
  std::vector<float> lastInputs_;
  bool dirty_ = true;
};

// A row (or column) of children with spacing.
class HorizontalOrVerticalLayoutGroup : public LayoutGroup {
 public:
  float spacing = 0.f;
  bool childControlWidth = false, childControlHeight = false;
  bool childForceExpandWidth = false, childForceExpandHeight = false;

  template <class V> void Visit(V& v) {
    LayoutGroup::Visit(v);
    v("spacing", spacing);
    v("childControlWidth", childControlWidth);
    v("childControlHeight", childControlHeight);
    v("childForceExpandWidth", childForceExpandWidth);
    v("childForceExpandHeight", childForceExpandHeight);
  }

  float minSize(int axis) const override { return Total(axis, false); }
  float preferredSize(int axis) const override { return Total(axis, true); }
  float flexibleSize(int axis) const override;
  void AppendSettings(std::vector<float>& out) const override;

 protected:
  explicit HorizontalOrVerticalLayoutGroup(bool vertical) : vertical_(vertical) {}
  void SetLayout() override;
  void AppendInputs(std::vector<float>& inputs) const override;

 private:
  bool Controls(int axis) const { return axis == 0 ? childControlWidth : childControlHeight; }
  bool Expands(int axis) const { return axis == 0 ? childForceExpandWidth : childForceExpandHeight; }
  float ChildSize(RectTransform* c, int axis, bool preferred) const;
  float Total(int axis, bool preferred) const;
  bool vertical_;
};

class HorizontalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
 public:
  HorizontalLayoutGroup() : HorizontalOrVerticalLayoutGroup(false) {}
};

class VerticalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
 public:
  VerticalLayoutGroup() : HorizontalOrVerticalLayoutGroup(true) {}
};

// Children in cells of one size, filled row by row from the top left.
class GridLayoutGroup : public LayoutGroup {
 public:
  enum class Constraint { Flexible, FixedColumnCount, FixedRowCount };
  Vector2 cellSize{100.f, 100.f};
  Vector2 spacing{};
  Constraint constraint = Constraint::Flexible;
  int constraintCount = 2;

  template <class V> void Visit(V& v) {
    LayoutGroup::Visit(v);
    v("cellSize", cellSize);
    v("spacing", spacing);
    v("constraint", constraint);
    v("constraintCount", constraintCount);
  }

  // Columns and rows for `count` children in the current width.
  void GridShape(int count, int* cols, int* rows) const;
  float minSize(int axis) const override { return preferredSize(axis); }
  float preferredSize(int axis) const override;
  void AppendSettings(std::vector<float>& out) const override;

 protected:
  void SetLayout() override;
  void AppendInputs(std::vector<float>& inputs) const override;
};

// Sizes its own object to what its layout group or graphic prefers.
class ContentSizeFitter : public Component {
 public:
  enum class FitMode { Unconstrained, MinSize, PreferredSize };
  FitMode horizontalFit = FitMode::Unconstrained;
  FitMode verticalFit = FitMode::Unconstrained;
  template <class V> void Visit(V& v) {
    v("horizontalFit", horizontalFit);
    v("verticalFit", verticalFit);
  }
  // Applies the fit now; the canvas calls it every layout pass (a no-op when sizes agree).
  void Fit();
  void OnEnable() override;
  void OnDisable() override;
};

// The layout controllers switched on (enabled and active in the hierarchy), in the order they were
// switched on: a canvas takes its own from here when its tree changed, instead of walking the tree.
// Entries of destroyed controllers read null.
namespace LayoutControllers {
const std::vector<Ref<LayoutGroup>>& Groups();
const std::vector<Ref<ContentSizeFitter>>& Fitters();
// Every canvas reads it every frame: kept here so that the read is no call.
extern std::uint64_t switches;
// Grows whenever a controller is switched on or off (which may come a frame after it joined a tree).
inline std::uint64_t Version() { return switches; }
}  // namespace LayoutControllers

}  // namespace engine
