/*
 * Turns pointer events into hover and press flags, a tint on the target graphic and a click event.
 * Each event applies the tint at once, and LateUpdate applies it again so that changed flags on
 * the button or its canvas groups show without an event. The tint uses a cached list of groups,
 * while presses and clicks ask CanvasGroup directly.
 */
#include "engine/ui/Button.h"

namespace engine {

void Button::Awake() {
  EnsureRect(gameObject());
  if (!targetGraphic) targetGraphic = GetComponent<Graphic>();
}

bool Button::IsInteractable() const { return interactable && CanvasGroup::GroupsInteractable(gameObject()); }

bool Button::CachedInteractable() {
  if (!interactable) return false;
  // Asked every frame and nearly always with the groups already found: the refill and the walk
  // over the groups are kept out of this path.
  const std::uint64_t stamp = transform()->chainStructureStamp();
  if (!groupsFound_ || stamp != groupsStamp_) FindGroups(stamp);
  return groups_.empty() || GroupsInteractable();
}

[[gnu::noinline]] void Button::FindGroups(std::uint64_t stamp) {
  groups_.clear();
  int level = 0;
  // Walks upward, so the list is in rising level order, which GroupsInteractable relies on to stop
  // early.
  for (const Transform* t = transform(); t; t = t->parent(), ++level)
    for (CanvasGroup* g : t->gameObject()->GetComponents<CanvasGroup>()) groups_.push_back({g, level});
  groupsStamp_ = stamp;
  groupsFound_ = true;
}

[[gnu::noinline]] bool Button::GroupsInteractable() const {
  // As CanvasGroup::GroupsInteractable: enabled groups only, up to the first level that ignores
  // its parents.
  bool on = true;
  int stopAfter = -1;
  for (const Group& entry : groups_) {
    // If a group on level 1 ignores its parents, others on level 1 still count and level 2 ends
    // the loop.
    if (stopAfter >= 0 && entry.level > stopAfter) break;
    CanvasGroup* g = entry.group.get();
    if (!g || !g->enabled()) continue;
    on = on && g->interactable;
    if (g->ignoreParentGroups && stopAfter < 0) stopAfter = entry.level;
  }
  return on;
}

void Button::ApplyTint() {
  Graphic* g = targetGraphic.get();
  if (!g) return;
  // Disabled wins over pressed, and pressed over hovered.
  Color c = !CachedInteractable() ? colors.disabledColor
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
  // A press on a button that is not interactable leaves it unpressed, even if it becomes
  // interactable while held.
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
