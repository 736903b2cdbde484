#pragma once
#include "engine/core/Core.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/RectTransform.h"

namespace engine {

// A viewport that shows part of a larger content rectangle, moved by dragging, the wheel or code.
// The viewport (this object when not set) clips its children. With Clamped movement the content
// never leaves the viewport's edges; content smaller than the viewport sits at its top left.
class ScrollRect : public Component, public IBeginDragHandler, public IDragHandler, public IEndDragHandler,
                   public IScrollHandler {
 public:
  enum class MovementType { Unrestricted, Clamped };
  Ref<RectTransform> content;
  Ref<RectTransform> viewport;
  bool horizontal = true;
  bool vertical = true;
  MovementType movementType = MovementType::Clamped;
  float scrollSensitivity = 30.f;  // canvas units a wheel notch

  template <class V> void Visit(V& v) {
    v("content", content);
    v("viewport", viewport);
    v("horizontal", horizontal);
    v("vertical", vertical);
    v("movementType", movementType);
    v("scrollSensitivity", scrollSensitivity);
  }

  // 0..1 on each axis: horizontal 0 shows the left edge, vertical 1 shows the top (as usual).
  Vector2 normalizedPosition() const;
  void SetNormalizedPosition(Vector2 p);
  float horizontalNormalizedPosition() const { return normalizedPosition().x; }
  float verticalNormalizedPosition() const { return normalizedPosition().y; }
  void SetHorizontalNormalizedPosition(float v);
  void SetVerticalNormalizedPosition(float v);
  // Moves the content by a canvas-unit offset (clamped as the movement type says).
  void ScrollBy(Vector2 delta);
  bool dragging() const { return dragging_; }

  void Awake() override;
  void LateUpdate() override { Clamp(); }

  void OnBeginDrag(PointerEventData& e) override;
  void OnDrag(PointerEventData& e) override;
  void OnEndDrag(PointerEventData& e) override;
  void OnScroll(PointerEventData& e) override;

 private:
  RectTransform* View() const;
  void Clamp();
  void MoveContent(Vector2 canvasDelta);
  bool dragging_ = false;
};

}  // namespace engine
