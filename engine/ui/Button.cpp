#include "engine/ui/Button.h"

namespace engine {

void Button::Awake() {
  EnsureRect(gameObject());
  if (!targetGraphic) targetGraphic = GetComponent<Graphic>();
}

bool Button::IsInteractable() const { return interactable && CanvasGroup::GroupsInteractable(gameObject()); }

void Button::ApplyTint() {
  Graphic* g = targetGraphic.get();
  if (!g) return;
  Color c = !IsInteractable() ? colors.disabledColor
            : pressed_        ? colors.pressedColor
            : hovered_        ? colors.highlightedColor
                              : colors.normalColor;
  g->tint = c;
}

void Button::OnDisable() {
  pressed_ = hovered_ = false;
  ApplyTint();
}

void Button::OnPointerDown(PointerEventData&) {
  pressed_ = IsInteractable();
  ApplyTint();
}
void Button::OnPointerUp(PointerEventData&) {
  pressed_ = false;
  ApplyTint();
}
void Button::OnPointerEnter(PointerEventData&) {
  hovered_ = true;
  ApplyTint();
}
void Button::OnPointerExit(PointerEventData&) {
  hovered_ = false;
  ApplyTint();
}
void Button::OnPointerClick(PointerEventData&) {
  if (!IsInteractable() || !isActiveAndEnabled()) return;
  onClick.Invoke();
}

}  // namespace engine
