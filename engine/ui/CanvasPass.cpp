/*
 * Brings a canvas's layout up to date, then walks its tree once, drawing graphics as they are
 * reached and clipping whatever lies inside a mask.
 */
#include "engine/ui/CanvasPass.h"

#include "engine/ui/UITree.h"

namespace engine {

void DrawCanvas(Canvas& canvas, Renderer& r) {
  canvas.UpdateLayoutIfChanged();
  UIWalker w;
  w.enterMask = [&](RectMask2D& m) {
    auto* rt = m.GetComponent<RectTransform>();
    UIRect cr = rt ? rt->CanvasRect() : UIRect{};
    // Canvas y grows upward and reference y downward, so yMax gives the top edge and the height
    // br.y - tl.y comes out positive.
    Vector2 tl = canvas.CanvasToReference({cr.xMin(), cr.yMax()});
    Vector2 br = canvas.CanvasToReference({cr.xMax(), cr.yMin()});
    r.PushClip({tl.x, tl.y, br.x - tl.x, br.y - tl.y});
  };
  w.exitMask = [&] { r.PopClip(); };
  w.graphic = [&](Graphic& g, float alpha, bool) {
    UIDrawContext ctx{r, canvas, alpha};
    g.Draw(ctx);
  };
  w.Walk(canvas);
}

void CanvasPass::Draw(Renderer& r) {
  Canvas::NoteDrawn();
  for (Canvas* c : Canvas::ActiveCanvases())
    if (c->onScreen()) DrawCanvas(*c, r);
}

}  // namespace engine
