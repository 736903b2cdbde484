/*
 * Checks the camera's projection on a 1280 by 720 screen: world to screen and back, picking rays,
 * pixels per unit and the choice of the main camera. Screen points carry depth in z and their y
 * grows upward, while renderer points have y growing downward. A helper builds cameras from a
 * projection, a position and angles, and the round trip runs the same points through perspective
 * and orthographic ones. A World must exist before a camera is made, since the objects live in it.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/Core.h"
#include "engine/math/Plane.h"
#include "engine/render/Camera.h"

using namespace engine;

namespace {

struct CameraCase {
  bool ortho;
  Vector3 position;
  Vector3 euler;
};

// Needs a live World. The orthographic size of 6 is half the visible height, and the field of view
// stays at its default, which the tests take as 60 degrees.
Camera* MakeCamera(const CameraCase& c, const char* name = "Camera") {
  GameObject* go = NewObject(name);
  go->transform()->SetPosition(c.position);
  go->transform()->SetEulerAngles(c.euler);
  return go->AddComponent<Camera>([&](Camera& cam) {
    cam.orthographic = c.ortho;
    cam.orthographicSize = 6.f;
  });
}

std::string CaseName(const ::testing::TestParamInfo<CameraCase>& info) {
  // Indexed by the position in the Values list below, so both lists must keep the same order and
  // length.
  static const char* const kNames[] = {"PerspectiveBattle", "PerspectiveTurned", "OrthoBattle", "OrthoTurned"};
  return kNames[info.index];
}

class CameraRoundTrip : public ::testing::TestWithParam<CameraCase> {};

TEST_P(CameraRoundTrip, WorldToScreenAndBackAndRaysThroughThePoint) {
  World world;
  Camera* cam = MakeCamera(GetParam());
  const Vector3 points[] = {{0, 0, 0}, {3, 0, 2}, {-4, 1, -1}, {2.5f, -0.5f, 6}, {-1, 2, 3}, {5, 0, -3}};
  for (Vector3 p : points) {
    Vector3 s = cam->WorldToScreenPoint(p);
    ASSERT_GT(s.z, cam->nearClipPlane) << "test point must be in front";
    // The exposed matrices project the same way.
    Vector3 ndc = (cam->projectionMatrix() * cam->worldToCameraMatrix()).MultiplyPoint(p);
    // Maps the -1 to 1 range onto pixels: 0 gives 640 across and 360 up, 1 gives 1280 and 720.
    EXPECT_NEAR((ndc.x * 0.5f + 0.5f) * 1280.f, s.x, 1e-2f);
    EXPECT_NEAR((ndc.y * 0.5f + 0.5f) * 720.f, s.y, 1e-2f);
    // s.z carries the depth, without which a screen point would stand for a whole line of world
    // points.
    Vector3 back = cam->ScreenToWorldPoint(s);
    EXPECT_NEAR(back.x, p.x, 1e-3f);
    EXPECT_NEAR(back.y, p.y, 1e-3f);
    EXPECT_NEAR(back.z, p.z, 1e-3f);
    // The ray through the screen point passes through the world point.
    Ray ray = cam->ScreenPointToRay({s.x, s.y});
    Vector3 toPoint = p - ray.origin;
    // Length of toPoint measured along the ray. The point at that distance is the ray's nearest to
    // p, so its gap to p is how far the ray misses.
    float along = Vector3::Dot(toPoint, ray.direction);
    EXPECT_GT(along, 0.f);
    EXPECT_NEAR((ray.GetPoint(along) - p).magnitude(), 0.f, 2e-3f);
  }
}

INSTANTIATE_TEST_SUITE_P(Cameras, CameraRoundTrip,
                         ::testing::Values(CameraCase{false, {0, 10, -10}, {45, 0, 0}},
                                           CameraCase{false, {2, 3, -8}, {10, -15, 5}},
                                           CameraCase{true, {0, 10, -10}, {45, 0, 0}},
                                           CameraCase{true, {-3, 4, -9}, {20, 30, -10}}),
                         CaseName);

TEST(Camera, LookingDownFromBehindPutsTheOriginMidScreenAndFarPointsHigher) {
  World world;
  Camera* cam = MakeCamera({false, {0, 10, -10}, {45, 0, 0}});
  Vector3 o = cam->WorldToScreenPoint(Vector3::zero);
  EXPECT_NEAR(o.x, 640.f, 1e-2f);
  EXPECT_NEAR(o.y, 360.f, 1e-2f);
  // The camera looks straight at the origin, so depth equals distance: the root of 10² + 10²,
  // about 14.14.
  EXPECT_NEAR(o.z, std::sqrt(200.f), 1e-3f);
  // Screen y grows upward: a point farther along +z is higher, +x is to the right.
  EXPECT_GT(cam->WorldToScreenPoint({0, 0, 3}).y, o.y);
  EXPECT_GT(cam->WorldToScreenPoint({3, 0, 0}).x, o.x);
  // The renderer's y grows downward.
  EXPECT_LT(cam->WorldToRendererPoint({0, 0, 3}).y, 360.f);
  // Picking the middle of the screen hits the ground at the origin.
  Ray ray = cam->ScreenPointToRay({640, 360});
  float enter = 0.f;
  ASSERT_TRUE(Plane(Vector3::up, Vector3::zero).Raycast(ray, enter));
  EXPECT_NEAR(ray.GetPoint(enter).magnitude(), 0.f, 1e-3f);
}

TEST(Camera, SizesFollowTheProjection) {
  World world;
  Camera* persp = MakeCamera({false, {0, 0, -10}, {0, 0, 0}});
  // 60 degrees vertical: at distance d the screen shows 2 d tan 30 units.
  EXPECT_NEAR(persp->PixelsPerUnit(10.f), 720.f / (20.f * std::tan(30.f * 3.14159265f / 180.f)), 1e-3f);
  // At depth 10 the view reaches 10 tan 30, about 5.77 units, above the middle, so this point lies
  // on the top edge. The full height of 11.55 units over 720 pixels gives about 62.35 pixels a
  // unit.
  Vector3 top = persp->WorldToScreenPoint({0, 10.f * std::tan(30.f * 3.14159265f / 180.f), 0});
  EXPECT_NEAR(top.y, 720.f, 1e-2f);
  Camera* ortho = MakeCamera({true, {0, 0, -10}, {0, 0, 0}});
  EXPECT_NEAR(ortho->WorldToScreenPoint({0, 6, 0}).y, 720.f, 1e-3f);
  // Half the width is 6 * 16 / 9, about 10.67 units. The z of 50 shows that depth does not move an
  // orthographic point.
  EXPECT_NEAR(ortho->WorldToScreenPoint({6.f * 16.f / 9.f, 0, 50}).x, 1280.f, 1e-2f);
  EXPECT_FLOAT_EQ(ortho->PixelsPerUnit(1.f), ortho->PixelsPerUnit(100.f));
  // Orthographic rays are parallel to the view.
  Ray r = ortho->ScreenPointToRay({100, 50});
  EXPECT_NEAR(r.direction.z, 1.f, 1e-6f);
}

TEST(Camera, AChangedFieldOfViewProjectsAsAFreshCamera) {
  World world;
  Camera* used = MakeCamera({false, {1, 6, -9}, {30, 5, 0}}, "Used");
  const Vector3 p{2.f, 0.5f, 3.f};
  const Vector3 before = used->WorldToScreenPoint(p);
  const float ppuBefore = used->PixelsPerUnit(10.f);
  // The list passes through the default 60 and returns to 35, so a projection kept from an earlier
  // angle would show up. Both cameras work from equal inputs, hence the exact comparisons.
  for (float fov : {35.f, 90.f, 60.f, 35.f}) {
    used->fieldOfView = fov;
    Camera* fresh = MakeCamera({false, {1, 6, -9}, {30, 5, 0}}, "Fresh");
    fresh->fieldOfView = fov;
    const Vector3 s = used->WorldToScreenPoint(p);
    EXPECT_EQ(s, fresh->WorldToScreenPoint(p)) << fov;
    EXPECT_EQ(used->PixelsPerUnit(10.f), fresh->PixelsPerUnit(10.f)) << fov;
    EXPECT_EQ(used->ScreenToWorldPoint(s), fresh->ScreenToWorldPoint(s)) << fov;
    Destroy(fresh->gameObject());
  }
  // A narrower view shows a point farther from the middle and more pixels a unit.
  used->fieldOfView = 35.f;
  // before was taken at the default angle. Going from 60 to 35 degrees scales offsets by tan 30 /
  // tan 17.5, about 1.83.
  EXPECT_GT(std::fabs(used->WorldToScreenPoint(p).y - 360.f), std::fabs(before.y - 360.f));
  EXPECT_GT(used->PixelsPerUnit(10.f), ppuBefore);
}

TEST(Camera, MainIsTheMarkedOneElseTheFirstEnabled) {
  World world;
  EXPECT_EQ(Camera::main(), nullptr);
  Camera* a = MakeCamera({false, {}, {}}, "A");
  Camera* b = MakeCamera({false, {}, {}}, "B");
  // Neither camera is marked yet, so the one made first wins.
  EXPECT_EQ(Camera::main(), a);
  a->SetEnabled(false);
  EXPECT_EQ(Camera::main(), b);
  a->SetEnabled(true);
  b->isMainCamera = true;
  EXPECT_EQ(Camera::main(), b);
  // The mark does not help a camera whose object is inactive, so the choice falls back to A.
  b->gameObject()->SetActive(false);
  EXPECT_EQ(Camera::main(), a);
}

TEST(Camera, ScreenAndRendererOriginsAreMirrored) {
  // Only y is mirrored: 720 - 700 = 20. Mirroring twice gives the starting point back.
  EXPECT_EQ(Camera::ScreenToRenderer({10, 700}), Vector2(10, 20));
  EXPECT_EQ(Camera::RendererToScreen(Camera::ScreenToRenderer({33, 44})), Vector2(33, 44));
}

}  // namespace
