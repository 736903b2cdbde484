/*
 * Builds the demonstration scene from a template plus a few objects and components added in code.
 * RegisterExample makes the component types known by name and registers BuildExampleScene under
 * the scene's name, so it has to run before the world can open that scene.
 */
#include "tilemap/ExampleScene.h"

#include "engine/core/World.h"
#include "engine/data/Template.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "tilemap/AreaOutline.h"
#include "tilemap/CameraController.h"
#include "tilemap/ExampleStart.h"
#include "tilemap/Log.h"
#include "tilemap/UnitMove.h"

namespace tilemap {

void BuildExampleScene() {
  engine::GameObject* root = engine::Instantiate("scenes/TilemapExample");
  // Nothing else is created without the template, so a failed build leaves no stray camera behind.
  if (!root) {
    Log::E("The example scene's template scenes/TilemapExample is missing");
    return;
  }
  engine::GameObject* eye = engine::NewObject("Main Camera");
  eye->transform()->SetPosition({-3.f, 10.f, -8.5f});
  eye->transform()->SetEulerAngles({55.f, 0.f, 0.f});
  eye->AddComponent<engine::Camera>([](engine::Camera& c) { c.isMainCamera = true; });
  eye->AddComponent<CameraController>();
  // The unit's body turns with its rotation node.
  if (UnitMove* unit = root->GetComponentInChildren<UnitMove>()) {
    // A unit with no rotation node set carries the sprite on its own object, and the sprite then
    // turns with the whole unit.
    engine::Transform* node = unit->RotationNode ? unit->RotationNode.get() : unit->transform();
    node->gameObject()->AddComponent<engine::SpriteRenderer>([](engine::SpriteRenderer& s) {
      s.sprite = "unit/knight";
      s.size = {0.9f, 0.9f};
      s.pivot = {0.5f, 0.f};
    });
  }
}

void RegisterExample(engine::World& world) {
  engine::ComponentRegistry::Register<AreaOutline>("AreaOutline");
  engine::ComponentRegistry::Register<CameraController>("CameraController");
  engine::ComponentRegistry::Register<ExampleStart>("ExampleStart");
  engine::ComponentRegistry::Register<UnitMove>("UnitMove");
  world.scenes().Register(kExampleScene, BuildExampleScene);
}

}  // namespace tilemap
