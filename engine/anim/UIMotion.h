#pragma once
// Motion on the canvas. The motion module depends on the canvas UI, never the reverse: fades and
// canvas skeletons live here, and engine/ui includes nothing of engine/anim.
#include <functional>

#include "engine/anim/Tween.h"

namespace engine {

class CanvasGroup;
class Graphic;

// For Animator::alphaSetter: writes the alpha curve into the group's alpha or the graphic's
// colour alpha; does nothing once that component is destroyed.
//   animator->alphaSetter = AlphaSetter(group);
std::function<void(float)> AlphaSetter(CanvasGroup* group);
std::function<void(float)> AlphaSetter(Graphic* graphic);

}  // namespace engine
