#include "engine/render/RenderSystem.h"

#include <algorithm>

namespace engine {

void RenderSystem::Render() {
  if (!renderer_.drawsPixels()) return;
  renderer_.BeginFrame(clearColor);
  std::vector<Drawable*> items = World::Current().FindObjectsOfType<Drawable>();
  std::stable_sort(items.begin(), items.end(), [](Drawable* a, Drawable* b) { return a->drawOrder < b->drawOrder; });
  for (Drawable* d : items)
    if (d->isActiveAndEnabled()) d->Draw(renderer_);
  renderer_.EndFrame();
}

}  // namespace engine
