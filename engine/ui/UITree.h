#pragma once
#include <functional>

#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"

namespace engine {

// Walks a canvas in drawing order (parents before children, earlier siblings first), skipping
// inactive objects and disabled graphics. Masks open before their subtree and close after it.
struct UIWalker {
  std::function<void(RectMask2D& mask)> enterMask;
  std::function<void()> exitMask;
  // alpha: product of the canvas groups above; blocks: whether the groups let rays hit it.
  std::function<void(Graphic& g, float alpha, bool blocks)> graphic;

  void Walk(Canvas& canvas) const;

 private:
  void Visit(Transform* t, float alpha, bool blocks) const;
};

}  // namespace engine
