#include "engine/ui/UITree.h"

namespace engine {

void UIWalker::Walk(Canvas& canvas) const { Visit(canvas.transform(), 1.f, true); }

void UIWalker::Visit(Transform* t, float alpha, bool blocks) const {
  GameObject* go = t->gameObject();
  if (!go->activeInHierarchy() || go->destroyRequested()) return;
  for (auto* g : go->GetComponents<CanvasGroup>()) {
    if (!g->enabled()) continue;
    if (g->ignoreParentGroups) {
      alpha = g->alpha;
      blocks = g->blocksRaycasts;
    } else {
      alpha *= g->alpha;
      blocks = blocks && g->blocksRaycasts;
    }
  }
  RectMask2D* mask = nullptr;
  for (auto* m : go->GetComponents<RectMask2D>())
    if (m->enabled()) mask = m;
  if (mask && enterMask) enterMask(*mask);
  if (graphic)
    for (auto* g : go->GetComponents<Graphic>())
      if (g->enabled()) graphic(*g, alpha, blocks);
  // A copy: a handler may reparent while we walk.
  std::vector<Transform*> kids = t->children();
  for (Transform* c : kids) Visit(c, alpha, blocks);
  if (mask && exitMask) exitMask();
}

}  // namespace engine
