#pragma once
#include <functional>

#include "engine/core/GameObject.h"
#include "engine/math/Vector2.h"
#include "engine/physics/Layers.h"

namespace engine {

// The usual world target of the pointer for EventSystem::worldRaycast: the nearest collider on
// `layers` along the main camera's ray through the screen point; null without a camera or a hit.
std::function<GameObject*(Vector2 screenPos)> CameraRaycaster(LayerMask layers);

}  // namespace engine
