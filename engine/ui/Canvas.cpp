#include "engine/ui/Canvas.h"

#include <algorithm>
#include <bit>
#include <cmath>

#include "engine/app/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Layout.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/time/Time.h"

namespace engine {

namespace {

int Depth(const Transform* t) {
  int d = 0;
  for (; t; t = t->parent()) ++d;
  return d;
}

// The switched-on controllers of one type this canvas lays out, shallow first (parents before their
// children; order among unrelated subtrees does not change a layout), then in switch-on order.
template <class T>
void Mine(const Canvas* canvas, const std::vector<Ref<T>>& all, std::vector<T*>& out) {
  std::vector<std::pair<int, T*>> found;
  for (const Ref<T>& r : all)
    if (T* c = r.get(); c && !c->destroyRequested() && Canvas::LayoutRootOf(c->transform()) == canvas)
      found.emplace_back(Depth(c->transform()), c);
  std::stable_sort(found.begin(), found.end(), [](const auto& x, const auto& y) { return x.first < y.first; });
  out.clear();
  for (const auto& [depth, c] : found) out.push_back(c);
}

// The texts and layout elements on an object whose sizes a controller reads.
void SizedBy(GameObject* go, std::vector<Text*>& texts, std::vector<LayoutElement*>& elements) {
  if (!go->activeInHierarchy()) return;
  for (auto* x : go->GetComponents<Text>())
    if (x->enabled()) texts.push_back(x);
  for (auto* e : go->GetComponents<LayoutElement>())
    if (e->enabled()) elements.push_back(e);
}

std::uint64_t Bits(float v) { return std::bit_cast<std::uint32_t>(v); }

// The world (by serial: 0 is none) and frame of the last canvas pass.
std::uint64_t g_drawnWorld = 0;
std::int64_t g_drawnFrame = -2;
int g_layingOut = 0;

}  // namespace

void Canvas::NoteDrawn() {
  g_drawnWorld = World::HasCurrent() ? World::Current().serial() : 0;
  g_drawnFrame = Time::frameCount();
}

bool Canvas::Drawn() {
  return World::HasCurrent() && g_drawnWorld == World::Current().serial() && g_drawnFrame >= Time::frameCount() - 1;
}

bool Canvas::InLayout() { return g_layingOut > 0; }

Canvas* Canvas::LayoutRootOf(const Transform* t) {
  for (; t; t = t->parent())
    if (auto* rt = t->gameObject()->GetComponent<RectTransform>()) {
      // Along the rectangles the cached parent links are quicker than looking up each object.
      const RectTransform* top = rt;
      for (const RectTransform* r = rt; r; r = r->parentRect()) top = r;
      if (top->ownCanvas_) return top->ownCanvas_;
      t = top->transform();
    }
  return nullptr;
}

void Canvas::SetScreenSize(float w, float h) {
  // Less than a pixel makes no screen (and would divide by zero in every conversion).
  if (!(w >= 1.f) || !(h >= 1.f)) return;
  Screen::SetSize(static_cast<int>(w + 0.5f), static_cast<int>(h + 0.5f));
}
void Canvas::ResetScreenSize() { Screen::SetSize(Renderer::kReferenceWidth, Renderer::kReferenceHeight); }
Vector2 Canvas::screenSize() { return {static_cast<float>(Screen::width()), static_cast<float>(Screen::height())}; }

float Canvas::scaleFactor() const {
  float rw = referenceResolution.x > 0.f ? referenceResolution.x : 1280.f;
  float rh = referenceResolution.y > 0.f ? referenceResolution.y : 720.f;
  float m = std::clamp(matchWidthOrHeight, 0.f, 1.f);
  if (m == 1.f) return screenSize().y / rh;
  if (m == 0.f) return screenSize().x / rw;
  float lw = std::log2(screenSize().x / rw), lh = std::log2(screenSize().y / rh);
  return std::pow(2.f, lw + (lh - lw) * m);
}

Vector2 Canvas::size() const {
  if (worldSpace()) {
    RectTransform* rt = rectTransform();
    return rt ? rt->sizeDelta_ : Vector2{};
  }
  return screenSize() / scaleFactor();
}

bool Canvas::WorldPlacement(Vector2* centre, float* k, float* depth) const {
  Camera* cam = Camera::main();
  if (!cam) return false;
  Vector3 at = transform()->position();
  Vector3 s = cam->WorldToScreenPoint(at);
  if (!(s.z > cam->nearClipPlane)) return false;
  float perUnit = cam->PixelsPerUnit(s.z) * std::fabs(transform()->lossyScale().x);
  if (!(perUnit > 0.f) || !std::isfinite(perUnit)) return false;
  if (centre) *centre = Camera::ScreenToRenderer({s.x, s.y});
  if (k) *k = perUnit;
  if (depth) *depth = s.z;
  return true;
}

Vector2 Canvas::RootOrigin() const {
  Vector2 s = size();
  Vector2 pivot = rectTransform() ? rectTransform()->pivot_ : Vector2{0.5f, 0.5f};
  return {-pivot.x * s.x, -pivot.y * s.y};
}

bool Canvas::onScreen() const { return !worldSpace() || WorldPlacement(nullptr, nullptr); }

Vector2 Canvas::CanvasToReference(Vector2 p) const {
  if (!worldSpace()) return ScreenToReference(CanvasToScreen(p));
  Vector2 centre;
  float k = 0.f;
  // Off screen: far outside the reference screen, so nothing lands on it.
  if (!WorldPlacement(&centre, &k)) return {-1e6f, -1e6f};
  Vector2 d = p + RootOrigin();
  return {centre.x + d.x * k, centre.y - d.y * k};
}

float Canvas::referencePerCanvas() const {
  if (!worldSpace()) return scaleFactor() * referencePerScreen();
  float k = 0.f;
  return WorldPlacement(nullptr, &k) ? k : 0.f;
}

Vector2 Canvas::CanvasToScreen(Vector2 p) const {
  if (!worldSpace()) return p * scaleFactor();
  Vector2 r = CanvasToReference(p);
  return ReferenceToScreen({r.x, static_cast<float>(Renderer::kReferenceHeight) - r.y});
}

Vector2 Canvas::ScreenToCanvas(Vector2 s) const {
  if (!worldSpace()) return s / scaleFactor();
  Vector2 centre;
  float k = 0.f;
  if (!WorldPlacement(&centre, &k)) return {-1e6f, -1e6f};
  Vector2 r = ScreenToReference(s);
  return Vector2{(r.x - centre.x) / k, (centre.y - r.y) / k} - RootOrigin();
}

RectTransform* Canvas::rectTransform() const {
  if (RectTransform* rt = rect_.get()) return rt;
  return GetComponent<RectTransform>();
}

float Canvas::referencePerScreen() {
  return std::min(static_cast<float>(Renderer::kReferenceWidth) / screenSize().x,
                  static_cast<float>(Renderer::kReferenceHeight) / screenSize().y);
}

Vector2 Canvas::ScreenToReference(Vector2 s) {
  float k = referencePerScreen();
  float ox = (static_cast<float>(Renderer::kReferenceWidth) - screenSize().x * k) / 2.f;
  float oy = (static_cast<float>(Renderer::kReferenceHeight) - screenSize().y * k) / 2.f;
  return {ox + s.x * k, oy + (screenSize().y - s.y) * k};
}

Vector2 Canvas::ReferenceToScreen(Vector2 r) {
  float k = referencePerScreen();
  float ox = (static_cast<float>(Renderer::kReferenceWidth) - screenSize().x * k) / 2.f;
  float oy = (static_cast<float>(Renderer::kReferenceHeight) - screenSize().y * k) / 2.f;
  float topDown = static_cast<float>(Renderer::kReferenceHeight) - r.y;
  return {(r.x - ox) / k, screenSize().y - (topDown - oy) / k};
}

void Canvas::Awake() {
  RectTransform* rt = EnsureRect(gameObject());
  rect_ = rt;
  bool nested = transform()->parent() && transform()->parent()->gameObject()->GetComponentInParent<Canvas>(true);
  if (nested) return;
  rt->ownCanvas_ = this;
  if (!worldSpace()) rt->SetPivot({0.5f, 0.5f});
  UpdateLayout();
}

void Canvas::OnDestroy() {
  if (RectTransform* rt = rect_.get(); rt && rt->ownCanvas_ == this) rt->ownCanvas_ = nullptr;
}

void Canvas::Collect() {
  Mine(this, LayoutControllers::Fitters(), fitters_);
  Mine(this, LayoutControllers::Groups(), groups_);
  sizedTexts_.clear();
  sizedElements_.clear();
  for (ContentSizeFitter* f : fitters_) SizedBy(f->gameObject(), sizedTexts_, sizedElements_);
  for (LayoutGroup* g : groups_)
    for (Transform* c : g->transform()->children()) SizedBy(c->gameObject(), sizedTexts_, sizedElements_);
  collectedVersion_ = transform()->structureVersion();
  collectedSwitches_ = LayoutControllers::Version();
  StructureKey(collectedStructure_);
}

void Canvas::MarkShaped(RectTransform* rt) {
  layoutDirty_ = true;
  if (shaped_.empty() || shaped_.back().get() != rt) shaped_.emplace_back(rt);
}

void Canvas::Signature(std::vector<std::uint64_t>& out) const {
  out.clear();
  for (const LayoutGroup* g : groups_) {
    settingsScratch_.clear();
    g->AppendSettings(settingsScratch_);
    for (float v : settingsScratch_) out.push_back(Bits(v));
  }
  for (const ContentSizeFitter* f : fitters_)
    out.push_back(static_cast<std::uint64_t>(f->horizontalFit) << 8 | static_cast<std::uint64_t>(f->verticalFit));
  for (const LayoutElement* e : sizedElements_)
    out.insert(out.end(), {e->ignoreLayout ? 1u : 0u, Bits(e->minWidth), Bits(e->minHeight), Bits(e->preferredWidth),
                           Bits(e->preferredHeight), Bits(e->flexibleWidth), Bits(e->flexibleHeight)});
  if (!sizedTexts_.empty()) out.push_back(Text::measureGeneration());
  for (const Text* t : sizedTexts_)
    out.insert(out.end(), {std::hash<std::string>{}(t->text), Bits(t->fontSize), Bits(t->lineSpacing),
                           static_cast<std::uint64_t>(t->wrap) << 1 | static_cast<std::uint64_t>(t->richText)});
}

// A layout reads the structure in two places: where each switched-on controller hangs (whose
// canvas it is, how deep it sits: its chain), and the subtree below each of this canvas's
// controllers (the children a group places, the sizes a group or fitter reads). Pooled labels
// shown and hidden under a canvas with no controller over them reach neither.
void Canvas::StructureKey(std::vector<std::uint64_t>& out) const {
  out.clear();
  for (const Ref<ContentSizeFitter>& r : LayoutControllers::Fitters())
    out.push_back(r ? r->transform()->chainStructureStamp() : 0);
  for (const Ref<LayoutGroup>& r : LayoutControllers::Groups())
    out.push_back(r ? r->transform()->chainStructureStamp() : 0);
  for (const ContentSizeFitter* f : fitters_) out.push_back(f->transform()->structureVersion());
  for (const LayoutGroup* g : groups_) out.push_back(g->transform()->structureVersion());
}

bool Canvas::StructureMoved(std::uint64_t& version, const std::vector<std::uint64_t>& seen) {
  const std::uint64_t now = transform()->structureVersion();
  if (now == version) return false;
  // Never laid out, or a controller switched since (the kept lists may hold gone ones).
  if (version == ~std::uint64_t{0} || collectedSwitches_ != LayoutControllers::Version()) return true;
  StructureKey(structureScratch_);
  if (structureScratch_ != seen) return true;
  version = now;
  return false;
}

bool Canvas::Marked() {
  if (layoutDirty_ || collectedSwitches_ != LayoutControllers::Version()) return true;
  if (StructureMoved(laidOutVersion_, laidOutStructure_)) return true;
  // The scale follows from the screen and the two settings: they are compared, bit for bit, instead.
  return !worldSpace() && (screenSize() != laidOutScreen_ || Bits(referenceResolution.x) != Bits(laidOutReference_.x) ||
                           Bits(referenceResolution.y) != Bits(laidOutReference_.y) ||
                           Bits(matchWidthOrHeight) != Bits(laidOutMatch_));
}

bool Canvas::Changed() {
  if (Marked()) return true;
  Signature(signature_);
  return signature_ != laidOutSignature_;
}

void Canvas::UpdateLayout() {
  RectTransform* own = rectTransform();
  if (!own || own->ownCanvas_ != this) return;  // nested: the outer canvas lays it out
  ++g_layingOut;
  layoutDirty_ = false;
  // A new screen moves everything stretched over it.
  const bool everything = laidOutVersion_ == ~std::uint64_t{0} ||
                          (!worldSpace() && (screenSize() != laidOutScreen_ || scaleFactor() != laidOutScale_));
  if (!worldSpace()) {
    float s = scaleFactor();
    transform()->SetLocalPosition({screenSize().x / 2.f, screenSize().y / 2.f, 0.f});
    transform()->SetLocalScale({s, s, 1.f});
    laidOutScreen_ = screenSize();
    laidOutScale_ = s;
    laidOutReference_ = referenceResolution;
    laidOutMatch_ = matchWidthOrHeight;
  }
  // The controllers are looked for again only when one was switched on or off or the tree changed
  // where they hang.
  if (collectedSwitches_ != LayoutControllers::Version() || StructureMoved(collectedVersion_, collectedStructure_))
    Collect();
  // Children first for sizes, parents first for placement.
  for (auto it = fitters_.rbegin(); it != fitters_.rend(); ++it) (*it)->Fit();
  for (LayoutGroup* g : groups_) g->ApplyIfChanged();
  // Transforms follow resized parents even where nobody asked for a placement: below every
  // rectangle whose shape changed, the layout's own changes included.
  if (everything) own->SyncBelow();
  for (std::size_t i = 0; i < shaped_.size(); ++i)
    if (const RectTransform* rt = shaped_[i].get(); rt && !everything) rt->SyncBelow();
  shaped_.clear();
  // A size the layout itself changed marked the canvas again: the next layout runs once more and
  // lets what depends on it settle, as a layout every frame would.
  laidOutVersion_ = transform()->structureVersion();
  StructureKey(laidOutStructure_);
  Signature(laidOutSignature_);
  --g_layingOut;
}

void Canvas::UpdateLayoutIfChanged() {
  if (Changed()) UpdateLayout();
}

void Canvas::LateUpdate() {
  // Drawn, the layout is checked every frame. Not drawn, plain fields wait for a read, but a marked
  // change is still laid out at the end of the frame, so code that reads UI positions through the
  // Transforms sees resized parents and changed trees as before.
  if (Drawn()) UpdateLayoutIfChanged();
  else if (Marked()) UpdateLayout();
}

void Canvas::LayOutForRead() {
  if (g_layingOut > 0 || Drawn()) return;
  const World* w = World::HasCurrent() ? &World::Current() : nullptr;
  const std::int64_t frame = Time::frameCount();
  // Marks and structure changes are seen at once; plain fields once a frame, as a layout at the
  // end of each frame would.
  if (!Marked() && readWorld_ == w && readFrame_ == frame) return;
  readWorld_ = w;
  readFrame_ = frame;
  UpdateLayoutIfChanged();
}

std::vector<Canvas*> Canvas::ActiveCanvases() {
  std::vector<Canvas*> out;
  if (!World::HasCurrent()) return out;
  for (Canvas* c : World::Current().FindObjectsOfType<Canvas>())
    if (c->isActiveAndEnabled() && c->rectTransform() && c->rectTransform()->ownCanvas_ == c)
      out.push_back(c);  // a nested canvas draws with its parent
  // World-space canvases are part of the world picture: under every screen canvas, far ones first.
  std::vector<std::pair<Canvas*, float>> keyed;
  for (Canvas* c : out) {
    float depth = 0.f;
    if (c->worldSpace()) c->WorldPlacement(nullptr, nullptr, &depth);
    keyed.emplace_back(c, depth);
  }
  std::stable_sort(keyed.begin(), keyed.end(), [](const auto& a, const auto& b) {
    if (a.first->worldSpace() != b.first->worldSpace()) return a.first->worldSpace();
    if (a.first->worldSpace()) return a.second > b.second;
    return a.first->sortingOrder < b.first->sortingOrder;
  });
  for (std::size_t i = 0; i < keyed.size(); ++i) out[i] = keyed[i].first;
  return out;
}

}  // namespace engine
