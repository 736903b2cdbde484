/*
 * Builds a function that turns a screen point into the world object hit by a physics ray.
 */
#include "engine/ui/WorldRaycast.h"

#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"

namespace engine {

std::function<GameObject*(Vector2)> CameraRaycaster(LayerMask layers) {
  return [layers](Vector2 screen) -> GameObject* {
    // Looked up at each call, so a change of main camera is followed.
    Camera* camera = Camera::main();
    if (!camera) return nullptr;
    RaycastHit hit;
    if (!Physics::Raycast(camera->ScreenPointToRay(screen), Physics::kInfinity, layers, &hit) || !hit.collider)
      return nullptr;
    return hit.collider->gameObject();
  };
}

}  // namespace engine
