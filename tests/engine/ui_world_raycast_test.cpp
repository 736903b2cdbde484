/*
 * Checks that a raycast limited to one layer turns a screen point into the world object under it,
 * and gives null for a point off the object or a mask without its layer.
 */
#include <gtest/gtest.h>

#include "engine/core/Core.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Layers.h"
#include "engine/render/Camera.h"
#include "engine/ui/WorldRaycast.h"

using namespace engine;

TEST(WorldRaycast, FindsTheColliderUnderThePointerOnItsLayer) {
  World world;
  GameObject* cam = NewObject("Camera");
  cam->transform()->SetPosition({0, 10, -10});
  // Ten up and ten back with a 45 degree pitch aims the camera at the origin.
  cam->transform()->SetRotation(Quaternion::Euler(45, 0, 0));
  cam->AddComponent<Camera>();
  int figure = Layers::Register("Figure");
  GameObject* unit = NewObject("Unit");
  unit->SetLayer(figure);
  unit->AddComponent<BoxCollider>([](BoxCollider& b) { b.size = {1, 1, 1}; });
  Camera* camera = Camera::main();
  ASSERT_TRUE(camera);
  Vector3 sp = camera->WorldToScreenPoint({0, 0, 0});
  auto pick = CameraRaycaster(LayerMask::GetMask("Figure"));
  EXPECT_EQ(pick({sp.x, sp.y}), unit);
  EXPECT_EQ(pick({5, 5}), nullptr);
  EXPECT_EQ(CameraRaycaster(LayerMask::GetMask("Ground"))({sp.x, sp.y}), nullptr);
}
