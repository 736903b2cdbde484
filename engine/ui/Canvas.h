#pragma once
#include <cstdint>
#include <vector>

#include "engine/core/Core.h"
#include "engine/math/Vector2.h"

namespace engine {

class RectTransform;

// The root of a UI tree (a canvas below another canvas is drawn as part of the outer one and
// behaves as a plain element). Canvas units: the reference resolution scaled to match the screen height
// (by default), so a 1920x1080 screen gives scale 1.5 and a 1280x720 canvas, a 2400x1080 screen a
// 1600x720 canvas. The canvas object's Transform is kept at the screen centre with the scale, so
// the world position of any UI object is in screen pixels (origin bottom left), as Input reports.
//
// A world-space canvas instead hangs in the world (a label or bar above a unit): its size is its
// RectTransform's sizeDelta, one canvas unit spans the Transform's x scale in world units, and it
// is drawn facing the main camera at the screen point of its Transform's position, sized by its
// distance. World-space canvases draw below every screen canvas, the farthest first; without a
// main camera, or behind it, they are not drawn.
class Canvas : public Component {
 public:
  enum class RenderMode { ScreenSpace = 0, WorldSpace = 1 };

  RenderMode renderMode = RenderMode::ScreenSpace;
  int sortingOrder = 0;  // higher draws on top and takes the pointer first
  Vector2 referenceResolution{1280.f, 720.f};
  float matchWidthOrHeight = 1.f;  // 0 width, 1 height

  // The screen the canvases scale to (Screen's size, in whole pixels). Defaults to the renderer's
  // reference screen (the window is letterboxed onto it); set another size to lay out for any
  // window.
  static void SetScreenSize(float width, float height);
  static void ResetScreenSize();
  static Vector2 screenSize();

  float scaleFactor() const;
  Vector2 size() const;  // in canvas units
  RectTransform* rectTransform() const;

  bool worldSpace() const { return renderMode == RenderMode::WorldSpace; }
  // A world-space canvas in front of the main camera (a screen canvas always is).
  bool onScreen() const;

  Vector2 ScreenToCanvas(Vector2 screenPx) const;
  Vector2 CanvasToScreen(Vector2 canvasPt) const;

  // The reference screen (renderer and Input, 1280x720) shows the screen letterboxed.
  // Screen pixels (bottom-left origin) to reference pixels with the renderer's top-left origin.
  static Vector2 ScreenToReference(Vector2 screenPx);
  // Input's reference pixels (bottom-left origin) to screen pixels.
  static Vector2 ReferenceToScreen(Vector2 referenceBottomLeft);
  // Reference pixels per screen pixel.
  static float referencePerScreen();
  // Canvas units to the renderer's pixels (top-left origin) and the size factor.
  Vector2 CanvasToReference(Vector2 canvasPt) const;
  float referencePerCanvas() const;

  // Places the root and runs layout groups and size fitters whose inputs changed.
  void UpdateLayout();
  // The same, but only when something the layout depends on changed since the last one: a
  // rectangle's size, anchors or pivot (marked by its setters), the tree's structure where a layout
  // reads it (objects and components added, removed, moved or switched on a controller's chain or
  // below a controller), the screen, or a layout input held in a plain
  // field (a group's or fitter's settings, a layout element's sizes, a laid-out text), compared
  // with what the last layout saw.
  void UpdateLayoutIfChanged();
  void MarkLayoutDirty() { layoutDirty_ = true; }
  // A rectangle's size, anchors or pivot changed: what lies below it follows at the next layout.
  void MarkShaped(RectTransform* rt);
  // The canvas that lays out the tree holding `t` (the root canvas, not a nested one); null
  // outside any canvas.
  static Canvas* LayoutRootOf(const Transform* t);
  // True while some canvas runs its layout: reads made by the layout itself do not start one.
  static bool InLayout();

  // Canvases are drawn when a canvas pass ran this frame or the last one. Otherwise (headless,
  // plain tests) the end of a frame lays out only marked changes, and the layout inputs held in
  // plain fields are compared when a rectangle is read, once a frame.
  static void NoteDrawn();
  static bool Drawn();
  // Lays out before a read when the canvas is not drawn (see Drawn).
  void LayOutForRead();

  // Active canvases, bottom first (ascending sortingOrder, then creation order).
  static std::vector<Canvas*> ActiveCanvases();

  template <class V> void Visit(V& v) {
    v("renderMode", renderMode);
    v("sortingOrder", sortingOrder);
    v("referenceResolution", referenceResolution);
    v("matchWidthOrHeight", matchWidthOrHeight);
  }

  void Awake() override;
  void OnDestroy() override;
  void LateUpdate() override;

 private:
  // Where a world-space canvas's centre lands on the reference screen and the reference pixels
  // per canvas unit there; false when it is not on screen.
  bool WorldPlacement(Vector2* centre, float* k, float* depth = nullptr) const;
  // Offset of canvas point (0, 0) from the root's pivot.
  Vector2 RootOrigin() const;

  void Collect();
  // The plain-field layout inputs of the controllers and of the elements they size.
  void Signature(std::vector<std::uint64_t>& out) const;
  // The parts of the tree's structure a layout reads (see the .cpp).
  void StructureKey(std::vector<std::uint64_t>& out) const;
  // Whether the tree's structure moved since `version` in a part the layout reads; a move that
  // reaches none (a label shown or hidden under the canvas) is taken as seen.
  bool StructureMoved(std::uint64_t& version, const std::vector<std::uint64_t>& seen);
  // A change seen without comparing fields: a setter's mark, the tree's structure, the screen.
  bool Marked();
  bool Changed();

  Ref<RectTransform> rect_;
  // The layout controllers under the canvas, kept until its subtree changes.
  std::uint64_t collectedVersion_ = ~std::uint64_t{0};
  std::uint64_t collectedSwitches_ = ~std::uint64_t{0};
  std::vector<std::uint64_t> collectedStructure_;
  std::vector<class ContentSizeFitter*> fitters_;
  std::vector<class LayoutGroup*> groups_;
  // Rectangles whose shape changed since the last layout.
  std::vector<Ref<RectTransform>> shaped_;
  // Texts and layout elements whose sizes a group or fitter reads.
  std::vector<class Text*> sizedTexts_;
  std::vector<class LayoutElement*> sizedElements_;
  // What the last layout saw.
  bool layoutDirty_ = true;
  std::uint64_t laidOutVersion_ = ~std::uint64_t{0};
  std::vector<std::uint64_t> laidOutStructure_;
  std::vector<std::uint64_t> structureScratch_;
  Vector2 laidOutScreen_{};
  float laidOutScale_ = 0.f;
  Vector2 laidOutReference_{};
  float laidOutMatch_ = 0.f;
  std::vector<std::uint64_t> laidOutSignature_;
  mutable std::vector<float> settingsScratch_;  // kept so a signature allocates nothing
  std::vector<std::uint64_t> signature_;  // scratch
  // The frame a read last found the canvas laid out (reads in one frame check once).
  const void* readWorld_ = nullptr;
  std::int64_t readFrame_ = -1;
};

}  // namespace engine
