#pragma once
#include <vector>

#include "engine/render/RenderSystem.h"

namespace engine {

// Draws the world with Camera::main(): meshes, then sprites and skeletal units (by sorting
// order, then far to near), then lines, then particles. Nothing without a camera. The canvas
// draws after it (a higher order).
class WorldPass : public RenderPass {
 public:
  static constexpr int kOrder = 0;
  int order() const override { return kOrder; }
  void Draw(Renderer& r) override;

 private:
  struct Item {
    WorldDrawable* d;
    float depth;
    int order;
  };
  std::vector<WorldDrawable*> groups_[4];
  std::vector<Item> sprites_;
};

}  // namespace engine
