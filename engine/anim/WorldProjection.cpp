#include "engine/anim/WorldProjection.h"

namespace engine {

// Placeholder until the camera lands: nothing is visible.
ScreenPlacement PlaceOnScreen(const Camera&, Vector3) { return {}; }

}  // namespace engine
