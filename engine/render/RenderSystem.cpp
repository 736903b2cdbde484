/*
 * Draws one frame: first the registered passes, then the current world's enabled Drawables on top,
 * between BeginFrame and EndFrame. Backends without pixels skip it all.
 */
#include "engine/render/RenderSystem.h"

#include <algorithm>

namespace engine {

static RenderSystem* g_renderSystem = nullptr;

RenderSystem* RenderSystem::Current() { return g_renderSystem; }

void RenderSystem::AddPass(RenderPass* pass) {
  g_renderSystem = this;
  passes_.push_back(pass);
  // Stable, so passes of equal order keep the order they were added in.
  std::stable_sort(passes_.begin(), passes_.end(), [](RenderPass* a, RenderPass* b) { return a->order() < b->order(); });
}

void RenderSystem::RemovePass(RenderPass* pass) { std::erase(passes_, pass); }

void RenderSystem::Render() {
  g_renderSystem = this;
  if (!renderer_.drawsPixels()) return;
  renderer_.BeginFrame(clearColor);
  // Loops over a copy, so a pass may add or remove passes while drawing.
  for (RenderPass* p : std::vector<RenderPass*>(passes_)) p->Draw(renderer_);
  std::vector<Drawable*> items = World::Current().FindObjectsOfType<Drawable>();
  std::stable_sort(items.begin(), items.end(), [](Drawable* a, Drawable* b) { return a->drawOrder < b->drawOrder; });
  for (Drawable* d : items)
    if (d->isActiveAndEnabled()) d->Draw(renderer_);
  renderer_.EndFrame();
}

}  // namespace engine
