#include "engine/ui/Canvas.h"

#include <algorithm>
#include <cmath>

#include "engine/app/Screen.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Layout.h"
#include "engine/ui/RectTransform.h"

namespace engine {

namespace {
void CollectControllers(Transform* t, std::vector<ContentSizeFitter*>& fitters, std::vector<LayoutGroup*>& groups,
                        std::vector<RectTransform*>& rects) {
  GameObject* go = t->gameObject();
  if (!go->activeInHierarchy()) return;
  if (auto* rt = go->GetComponent<RectTransform>()) rects.push_back(rt);
  for (auto* f : go->GetComponents<ContentSizeFitter>())
    if (f->enabled()) fitters.push_back(f);
  for (auto* g : go->GetComponents<LayoutGroup>())
    if (g->enabled()) groups.push_back(g);
  for (Transform* c : t->children()) CollectControllers(c, fitters, groups, rects);
}
}  // namespace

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

Vector2 Canvas::size() const { return screenSize() / scaleFactor(); }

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
  rt->setPivot({0.5f, 0.5f});
  UpdateLayout();
}

void Canvas::OnDestroy() {
  if (RectTransform* rt = rect_.get(); rt && rt->ownCanvas_ == this) rt->ownCanvas_ = nullptr;
}

void Canvas::UpdateLayout() {
  RectTransform* own = rectTransform();
  if (!own || own->ownCanvas_ != this) return;  // nested: the outer canvas lays it out
  float s = scaleFactor();
  transform()->setLocalPosition({screenSize().x / 2.f, screenSize().y / 2.f, 0.f});
  transform()->setLocalScale({s, s, 1.f});
  std::vector<ContentSizeFitter*> fitters;
  std::vector<LayoutGroup*> groups;
  std::vector<RectTransform*> rects;
  CollectControllers(transform(), fitters, groups, rects);
  // Children first for sizes, parents first for placement.
  for (auto it = fitters.rbegin(); it != fitters.rend(); ++it) (*it)->Fit();
  for (LayoutGroup* g : groups) g->ApplyIfChanged();
  // Transforms follow resized parents even where nobody asked for a placement.
  for (RectTransform* rt : rects) rt->Sync();
}

std::vector<Canvas*> Canvas::ActiveCanvases() {
  std::vector<Canvas*> out;
  if (!World::HasCurrent()) return out;
  for (Canvas* c : World::Current().FindObjectsOfType<Canvas>())
    if (c->isActiveAndEnabled() && c->rectTransform() && c->rectTransform()->ownCanvas_ == c)
      out.push_back(c);  // a nested canvas draws with its parent
  std::stable_sort(out.begin(), out.end(), [](Canvas* a, Canvas* b) { return a->sortingOrder < b->sortingOrder; });
  return out;
}

}  // namespace engine
