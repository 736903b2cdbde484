/*
 * Animates canvas components by building on the generic float and Vector2 tweens. Each function
 * rejects a null component, then captures a Ref in its closures so that they can test whether the
 * component still exists. The AlphaSetter pair returns just such a writing closure, with no tween
 * behind it.
 */
#include "engine/anim/UIMotion.h"

#include <string>

#include "engine/anim/AnimLog.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

namespace engine {

namespace {
template <class T>
bool Check(T* c, const char* what) {
  if (c) return true;
  AnimLog(std::string(what) + " on a null component; ignored");
  return false;
}
}  // namespace

TweenHandle Tween::Fade(Graphic* g, float to, float seconds) {
  if (!Check(g, "fade")) return {};
  Ref<Graphic> r(g);
  // Only the alpha is written, so the other channels can change during the fade. TweenFloat starts
  // without a target, hence the SetTarget.
  return TweenFloat([r] { return r ? r->color.a : 0.f; }, [r](float a) { if (r) r->color.a = a; }, to, seconds)
      .SetTarget(g);
}

TweenHandle Tween::Fade(CanvasGroup* g, float to, float seconds) {
  if (!Check(g, "fade")) return {};
  Ref<CanvasGroup> r(g);
  return TweenFloat([r] { return r ? r->alpha : 0.f; }, [r](float a) { if (r) r->alpha = a; }, to, seconds)
      .SetTarget(g);
}

TweenHandle Tween::AnchorPos(RectTransform* rt, Vector2 to, float seconds) {
  if (!Check(rt, "anchored move")) return {};
  Ref<RectTransform> r(rt);
  return Tween::Vec2([r] { return r ? r->anchoredPosition() : Vector2{}; },
                     [r](Vector2 p) { if (r) r->SetAnchoredPosition(p); }, to, seconds)
      .SetTarget(rt);
}

// A null group gives an empty std::function; test it before calling, since calling an empty one
// throws.
std::function<void(float)> AlphaSetter(CanvasGroup* group) {
  if (!Check(group, "alpha setter")) return {};
  Ref<CanvasGroup> r(group);
  return [r](float a) { if (r) r->alpha = a; };
}

std::function<void(float)> AlphaSetter(Graphic* graphic) {
  if (!Check(graphic, "alpha setter")) return {};
  Ref<Graphic> r(graphic);
  return [r](float a) { if (r) r->color.a = a; };
}

}  // namespace engine
