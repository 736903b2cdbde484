#pragma once
#include "engine/core/Core.h"
#include "engine/render/Color.h"
#include "engine/render/ColorJson.h"
#include "engine/render/Renderer.h"
#include "engine/ui/RectTransform.h"

namespace engine {

class Canvas;

// What a graphic needs to draw itself: the backend, its canvas and the alpha of the canvas
// groups above it.
struct UIDrawContext {
  Renderer& renderer;
  const Canvas& canvas;
  float alpha = 1.f;
};

// A visible UI element: drawn by the canvas pass and, with raycastTarget, hit by the pointer.
class Graphic : public Component {
 public:
  Color color = Color::White();
  bool raycastTarget = true;
  // Multiplies `color`; buttons set it for their press and disabled looks.
  Color tint = Color::White();

  RectTransform* rectTransform() const {
    if (RectTransform* rt = rect_.get()) return rt;
    return (rect_ = GetComponent<RectTransform>()).get();
  }
  Canvas* canvas() const;

  virtual void Draw(const UIDrawContext& ctx) = 0;
  // Whether a canvas point hits this graphic (its rectangle by default).
  virtual bool HitTest(Vector2 canvasPt) const;

  // The unrotated rectangle on the reference screen and its clockwise rotation in degrees.
  Rect ReferenceBox(const Canvas& canvas, float* rotationDeg = nullptr) const;
  Color DrawColor(float alpha) const {
    return {color.r * tint.r, color.g * tint.g, color.b * tint.b, color.a * tint.a * alpha};
  }

  template <class V> void Visit(V& v) {
    v("color", color);
    v("raycastTarget", raycastTarget);
  }

  void Awake() override { rect_ = EnsureRect(gameObject()); }

 private:
  mutable Ref<RectTransform> rect_;
};

// Clips drawing and pointer hits of its children to its rectangle (scroll viewports).
class RectMask2D : public Component {
 public:
  void Awake() override { EnsureRect(gameObject()); }
};

// Fades and blocks a whole subtree.
class CanvasGroup : public Component {
 public:
  float alpha = 1.f;
  bool interactable = true;
  bool blocksRaycasts = true;
  bool ignoreParentGroups = false;

  template <class V> void Visit(V& v) {
    v("alpha", alpha);
    v("interactable", interactable);
    v("blocksRaycasts", blocksRaycasts);
    v("ignoreParentGroups", ignoreParentGroups);
  }

  // Products over the enabled groups from `go` up (stopping after one that ignores its parents).
  static float GroupAlpha(const GameObject* go);
  static bool GroupsInteractable(const GameObject* go);
  static bool GroupsBlockRaycasts(const GameObject* go);
};

}  // namespace engine
