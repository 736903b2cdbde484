/*
 * Collects the active drawables, groups them by layer and draws the groups in a fixed order. The
 * member lists are refilled on each draw, which reuses their storage.
 */
#include "engine/render/WorldPass.h"

#include <algorithm>

#include "engine/render/Camera.h"

namespace engine {

void WorldPass::Draw(Renderer& r) {
  Camera* cam = Camera::main();
  if (!cam) return;
  for (auto& g : groups_) g.clear();
  for (WorldDrawable* d : World::Current().FindObjectsOfType<WorldDrawable>()) {
    if (!d->isActiveAndEnabled()) continue;
    int layer = static_cast<int>(d->worldLayer());
    // An out-of-range layer would index past the four groups, so it is treated as a sprite.
    if (layer < 0 || layer > 3) layer = static_cast<int>(WorldLayer::Sprite);
    groups_[layer].push_back(d);
  }
  sprites_.clear();
  for (WorldDrawable* d : groups_[static_cast<int>(WorldLayer::Sprite)])
    sprites_.push_back({d, d->SortDepth(*cam), d->sortingOrder()});
  // Stable sorting keeps ties in the order found. Depths 5 and 10 at order 0 and 20 at order 1
  // draw as 10, 5, 20.
  std::stable_sort(sprites_.begin(), sprites_.end(), [](const Item& a, const Item& b) {
    if (a.order != b.order) return a.order < b.order;
    return a.depth > b.depth;
  });
  for (WorldDrawable* d : groups_[static_cast<int>(WorldLayer::Mesh)]) d->DrawWorld(r, *cam);
  for (const Item& it : sprites_) it.d->DrawWorld(r, *cam);
  for (WorldDrawable* d : groups_[static_cast<int>(WorldLayer::Line)]) d->DrawWorld(r, *cam);
  for (WorldDrawable* d : groups_[static_cast<int>(WorldLayer::Particle)]) d->DrawWorld(r, *cam);
}

}  // namespace engine
