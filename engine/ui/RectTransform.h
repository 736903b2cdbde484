#pragma once
#include <array>

#include "engine/core/Core.h"
#include "engine/math/Vector2.h"
#include "engine/ui/UITypes.h"

namespace engine {

class Canvas;

// The UI placement of an object, beside its Transform (the Transform hierarchy is the UI
// hierarchy). The anchors are fractions of the parent's rectangle; the pivot a fraction of this
// one. The Transform's localPosition is kept equal to the pivot's place in the parent's local
// units (the anchor reference point plus anchoredPosition), so code that moves UI objects
// through the Transform works: a changed localPosition is read back as a new anchoredPosition.
// When the component wakes, its own fields place the Transform.
//
// Reads give the laid-out values: where no canvas pass lays the canvas out each frame (headless),
// a read lays it out first when something changed. Setters that change a size, the anchors or the
// pivot mark the canvas for layout; a new anchored position moves this object alone and is placed
// at once.
class RectTransform : public Component {
 public:
  enum class Axis { Horizontal = 0, Vertical = 1 };
  enum class Edge { Left, Right, Top, Bottom };

  Vector2 anchorMin() const {
    LayOutForRead();
    return anchorMin_;
  }
  Vector2 anchorMax() const {
    LayOutForRead();
    return anchorMax_;
  }
  Vector2 pivot() const {
    LayOutForRead();
    return pivot_;
  }
  Vector2 sizeDelta() const {
    LayOutForRead();
    return sizeDelta_;
  }
  Vector2 anchoredPosition() const;
  void SetAnchorMin(Vector2 v);
  void SetAnchorMax(Vector2 v);
  void SetAnchors(Vector2 min, Vector2 max);
  void SetPivot(Vector2 v);
  void SetSizeDelta(Vector2 v);
  void SetAnchoredPosition(Vector2 v);
  // Edges relative to the anchors: lower-left corner and upper-right corner.
  Vector2 offsetMin() const;
  Vector2 offsetMax() const;
  void SetOffsetMin(Vector2 v);
  void SetOffsetMax(Vector2 v);
  // Fills the parent: anchors 0..1, no offsets.
  void Stretch();

  void SetSizeWithCurrentAnchors(Axis axis, float size);
  void SetInsetAndSizeFromParentEdge(Edge edge, float inset, float size);

  // In local units around the pivot.
  UIRect rect() const {
    LayOutForRead();
    return RawRect();
  }
  Vector2 size() const { return rect().size(); }

  // Corners bottom-left, top-left, top-right, bottom-right, with the Transform's scale and
  // rotation: in canvas units and in screen pixels (bottom-left origin, like Input).
  std::array<Vector2, 4> CanvasCorners() const;
  std::array<Vector2, 4> ScreenCorners() const;
  UIRect CanvasRect() const;  // bounding rectangle of the corners
  UIRect ScreenRect() const;
  // A canvas point in this element's local units (around the pivot).
  Vector2 CanvasToLocal(Vector2 canvasPt) const;
  Vector2 LocalToCanvas(Vector2 local) const;
  // A screen point (pixels, bottom-left origin, as Input) in local units.
  Vector2 ScreenToLocal(Vector2 screenPx) const;
  bool ContainsCanvasPoint(Vector2 canvasPt) const { return rect().Contains(CanvasToLocal(canvasPt)); }

  // The canvas of this tree (the nearest in the parents), null outside any canvas.
  Canvas* canvas() const;
  RectTransform* parentRect() const;

  // Writes the anchored position into the Transform (after reading back any change made
  // through the Transform). Accessors call it; layout calls it for whole trees.
  void Sync() const;

  template <class V> void Visit(V& v) {
    LayOutForRead();
    Sync();  // a copy takes the current placement
    v("anchorMin", anchorMin_);
    v("anchorMax", anchorMax_);
    v("pivot", pivot_);
    v("anchoredPosition", anchoredPosition_);
    v("sizeDelta", sizeDelta_);
  }

  void Awake() override;

 private:
  friend class Canvas;
  void LayOutForRead() const;
  UIRect RawRect() const;
  Vector2 AnchorReference() const;
  Vector2 ParentSize() const;
  // Around a change of size, anchors or pivot: before it the objects below take any move made
  // through their Transforms against the reference they were placed by; after it the canvas is
  // marked for layout.
  void ShapeChanging() const;
  void ShapeChanged();
  // Syncs every active rectangle below this one.
  void SyncBelow() const;

  Vector2 anchorMin_{0.5f, 0.5f}, anchorMax_{0.5f, 0.5f}, pivot_{0.5f, 0.5f};
  Vector2 sizeDelta_{100.f, 100.f};
  mutable Vector2 anchoredPosition_{};
  mutable Vector2 written_{};  // the localPosition last written
  mutable bool synced_ = false;
  Canvas* ownCanvas_ = nullptr;  // set by a canvas on this object
  // The parent's RectTransform, looked up again when the parent changes.
  mutable const Transform* parentKey_ = nullptr;
  mutable Ref<RectTransform> parentRect_;
};

// The RectTransform of an object, added when missing.
RectTransform* EnsureRect(GameObject* go);

}  // namespace engine
