/*
 * Visits a canvas depth first, carrying the group alpha and raycast flag down by value, so a group
 * affects its own object and subtree but not its siblings.
 */
#include "engine/ui/UITree.h"

namespace engine {

void UIWalker::Walk(Canvas& canvas) const { Visit(canvas.transform(), 1.f, true); }

void UIWalker::Visit(Transform* t, float alpha, bool blocks) const {
  GameObject* go = t->gameObject();
  if (!go->activeInHierarchy() || go->destroyRequested()) return;
  // One pass over the components: groups, the mask and the graphics, in component order.
  RectMask2D* mask = nullptr;
  // Graphics are collected first and reported after the loop, so a group or mask placed later
  // among the components still applies to them. Those past the eighth go to the vector, which
  // keeps the order.
  Graphic* graphics[8];
  int nGraphics = 0;
  std::vector<Graphic*> more;
  for (const auto& comp : go->components()) {
    Component* c = comp.get();
    if (c->destroyRequested() || !c->enabled()) continue;
    if (auto* g = dynamic_cast<Graphic*>(c)) {
      if (nGraphics < 8) graphics[nGraphics++] = g;
      else more.push_back(g);
    } else if (auto* cg = dynamic_cast<CanvasGroup*>(c)) {
      if (cg->ignoreParentGroups) {
        alpha = cg->alpha;
        blocks = cg->blocksRaycasts;
      } else {
        // Nested groups multiply: 0.5 inside 0.5 gives 0.25.
        alpha *= cg->alpha;
        blocks = blocks && cg->blocksRaycasts;
      }
    } else if (auto* m = dynamic_cast<RectMask2D*>(c)) {
      mask = m;
    }
  }
  if (mask && enterMask) enterMask(*mask);
  if (graphic) {
    for (int i = 0; i < nGraphics; ++i) graphic(*graphics[i], alpha, blocks);
    for (Graphic* g : more) graphic(*g, alpha, blocks);
  }
  // A copy: a handler may reparent while we walk.
  std::vector<Transform*> kids = t->children();
  for (Transform* c : kids) Visit(c, alpha, blocks);
  if (mask && exitMask) exitMask();
}

}  // namespace engine
