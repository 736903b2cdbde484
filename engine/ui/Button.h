#pragma once
#include "engine/core/Core.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/Graphic.h"

namespace engine {

// A clickable element. onClick is raised on a click while the button and its canvas groups are
// interactable; the target graphic is tinted for hover, press and disabled.
class Button : public Component,
               public IPointerDownHandler,
               public IPointerUpHandler,
               public IPointerEnterHandler,
               public IPointerExitHandler,
               public IPointerClickHandler {
 public:
  struct ColorBlock {
    Color normalColor = Color::White();
    Color highlightedColor{0.96f, 0.96f, 0.96f, 1.f};
    Color pressedColor{0.78f, 0.78f, 0.78f, 1.f};
    Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};
    template <class V> void Visit(V& v) {
      v("normalColor", normalColor);
      v("highlightedColor", highlightedColor);
      v("pressedColor", pressedColor);
      v("disabledColor", disabledColor);
    }
  };

  bool interactable = true;
  ColorBlock colors;
  Ref<Graphic> targetGraphic;  // the graphic on this object when not set
  Event<> onClick;

  template <class V> void Visit(V& v) {
    v("interactable", interactable);
    v("colors", colors);
    v("targetGraphic", targetGraphic);
  }

  bool IsInteractable() const;
  bool pressed() const { return pressed_; }

  void Awake() override;
  void LateUpdate() override { ApplyTint(); }
  void OnDisable() override;

  void OnPointerDown(PointerEventData&) override;
  void OnPointerUp(PointerEventData&) override;
  void OnPointerEnter(PointerEventData&) override;
  void OnPointerExit(PointerEventData&) override;
  void OnPointerClick(PointerEventData&) override;

 private:
  void ApplyTint();
  // The canvas groups from this object up, found again only when the chain up to the root changed
  // (changes elsewhere under the same root leave it), so the per-frame tint reads their flags
  // without looking them up.
  bool CachedInteractable();
  void FindGroups(std::uint64_t stamp);
  bool GroupsInteractable() const;
  struct Group {
    Ref<CanvasGroup> group;
    int level;  // 0 on this object, 1 on its parent, ...
  };
  std::vector<Group> groups_;
  std::uint64_t groupsStamp_ = 0;
  bool groupsFound_ = false;
  bool pressed_ = false;
  bool hovered_ = false;
};

}  // namespace engine
