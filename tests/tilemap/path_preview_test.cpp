/*
 * Checks two things: how a path is shown as a line with a tail sprite at its end, and how a
 * pointer position on screen becomes a point on the grid plane. The drawing tests build a drawer
 * in a fresh world, call Show, and read the result back from its line renderer and tail, or from a
 * recording renderer that the world pass draws into. The picking tests place a main camera and set
 * the pointer through static input state, which their fixture resets before and after each test.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Core.h"
#include "engine/data/Assets.h"
#include "engine/data/Template.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/render/WorldPass.h"
#include "support/LogCapture.h"
#include "tilemap/MapEntity.h"
#include "tilemap/MapSettings.h"
#include "tilemap/MyInput.h"
#include "tilemap/PathDrawer.h"
#include "tilemap/PathPreviewRegistration.h"

using engine::Vector3;
using tilemap::MapSettings;
using tilemap::PathDrawer;

namespace {

// Compares by component, so a failure tells which axis is off. The default tolerance suits plain
// point arithmetic; the camera tests pass a wider 1e-3 for projection rounding.
void ExpectNear(Vector3 a, Vector3 b, float eps = 1e-4f) {
  EXPECT_NEAR(a.x, b.x, eps);
  EXPECT_NEAR(a.y, b.y, eps);
  EXPECT_NEAR(a.z, b.z, eps);
}

class PathPreview : public ::testing::Test {
 protected:
  // The world and settings are members, so they already exist when the registration runs here. It
  // runs again for each test of the fixture.
  void SetUp() override { tilemap::RegisterPathPreview(); }
  PathDrawer* MakeDrawer() { return engine::NewObject("Path")->AddComponent<PathDrawer>(); }
  // The line's points in world space.
  static std::vector<Vector3> LineWorld(PathDrawer* d) {
    // The renderer holds its points in local space, so each goes through the line's own transform
    // before it can be compared with path coordinates.
    std::vector<Vector3> out;
    engine::LineRenderer* line = d->Line->Line.get();
    for (Vector3 p : line->positions()) out.push_back(line->transform()->TransformPoint(p));
    return out;
  }
  engine::World world;
  MapSettings settings;  // square grid on the x-z plane
};

TEST_F(PathPreview, DrawsALineToTheMidpointOfTheLastStepAndLeavesTheCallersPointsAlone) {
  PathDrawer* d = MakeDrawer();
  const std::vector<Vector3> path{{0, 0, 0}, {1, 0, 0}, {1, 0, 2}};
  // Show draws a shortened last step, so this copy reveals whether the shortening reached the
  // caller's list.
  const std::vector<Vector3> copy = path;
  d->Show(path, settings);
  EXPECT_EQ(path, copy);

  ASSERT_TRUE(d->Line && d->Line->Line);
  EXPECT_TRUE(d->Line->Line->enabled());
  EXPECT_FALSE(d->Line->Line->useWorldSpace);
  std::vector<Vector3> drawn = LineWorld(d);
  ASSERT_EQ(drawn.size(), 3u);
  // Lifted 0.01 above the plane; the last point stops halfway along the last step.
  ExpectNear(drawn[0], {0, 0.01f, 0});
  ExpectNear(drawn[1], {1, 0.01f, 0});
  // The last step runs from (1, 0, 0) to (1, 0, 2), so the line ends at z = 1, while the tail
  // below stands at the full end, z = 2.
  ExpectNear(drawn[2], {1, 0.01f, 1});
  ASSERT_TRUE(d->Tail);
  EXPECT_TRUE(d->Tail->gameObject()->activeSelf());
  ExpectNear(d->Tail->transform()->position(), {1, 0.01f, 2});

  // Drawing the same list again gives the same line: nothing was shortened twice.
  d->Show(path, settings);
  // Had the first call kept its shortened end, halving again would put this point at z = 0.5.
  ExpectNear(LineWorld(d)[2], {1, 0.01f, 1});
}

TEST_F(PathPreview, EmptyHidesAndOnePointMovesOnlyTheTail) {
  PathDrawer* d = MakeDrawer();
  d->Show({{0, 0, 0}, {2, 0, 0}}, settings);
  ExpectNear(LineWorld(d).back(), {1, 0.01f, 0});

  // A single point has no last step to halve, so the line stays as it was, still ending at x = 1
  // from the earlier path, and just the tail moves.
  d->Show({{3, 0, 3}}, settings);
  EXPECT_TRUE(d->Line->Line->enabled());                 // the line keeps what it showed
  ExpectNear(LineWorld(d).back(), {1, 0.01f, 0});
  EXPECT_TRUE(d->Tail->gameObject()->activeSelf());
  ExpectNear(d->Tail->transform()->position(), {3, 0.01f, 3});

  // An empty path hides the two parts differently: the line component is disabled, while the
  // tail's whole object is made inactive.
  d->Show({}, settings);
  EXPECT_FALSE(d->Line->Line->enabled());
  EXPECT_FALSE(d->Tail->gameObject()->activeSelf());
}

TEST_F(PathPreview, ColoursFollowTheActiveAndInactiveStates) {
  PathDrawer* d = MakeDrawer();
  d->ActiveColor = {0, 1, 0, 1};
  d->InactiveColor = {0.5f, 0.5f, 0.5f, 0.5f};
  d->ActiveState();
  // Both ends get the same colour, so the line shows no gradient.
  EXPECT_EQ(d->Line->Line->startColor, engine::Color(0, 1, 0, 1));
  EXPECT_EQ(d->Line->Line->endColor, engine::Color(0, 1, 0, 1));
  EXPECT_EQ(d->Tail->color, engine::Color(0, 1, 0, 1));
  d->InactiveState();
  EXPECT_EQ(d->Tail->color, engine::Color(0.5f, 0.5f, 0.5f, 0.5f));
}

TEST_F(PathPreview, ShippedTemplateDrawsWithItsOwnLine) {
  engine::GameObject* go = engine::Instantiate("tilemap/PathDrawer", nullptr, Vector3::zero, engine::Quaternion::identity);
  ASSERT_NE(go, nullptr);
  auto* d = go->GetComponent<PathDrawer>();
  ASSERT_NE(d, nullptr);
  ASSERT_TRUE(d->Line);
  EXPECT_EQ(d->Line->gameObject()->name(), "Line");
  d->Show({}, settings);  // as the mover starts it: hidden
  // Changing the colour state of a hidden drawer must not bring its tail back.
  d->InactiveState();
  EXPECT_FALSE(d->Tail->gameObject()->activeSelf());
  d->Show({{0, 0, 0}, {0, 0, 1}}, settings);
  d->ActiveState();
  EXPECT_TRUE(d->Line->Line->enabled());
  // The expected colour is read from the template, so restyling the template does not break the
  // test.
  EXPECT_EQ(d->Tail->color, static_cast<engine::Color>(d->ActiveColor));
}

TEST_F(PathPreview, AMapWithoutSettingsDrawsNothing) {
  LogCapture logs;
  PathDrawer* d = MakeDrawer();
  tilemap::MapEntity map(nullptr, nullptr);
  // Drops whatever was logged while the drawer and the map were built, so the single line counted
  // below comes from Show.
  logs.Clear();
  d->Show({{0, 0, 0}, {1, 0, 0}}, map);
  EXPECT_FALSE(d->Line->Line->enabled());
  ASSERT_EQ(logs.Lines().size(), 1u);
  EXPECT_EQ(logs.Lines()[0].level, engine::LogLevel::Error);
  // Searching backwards from position 0 can match only at the start, so this is a prefix check.
  EXPECT_EQ(logs.Lines()[0].text.rfind("[Global] ", 0), 0u);
}

// Notes the lines and sprites the world pass draws.
class DrawNotes : public engine::Renderer {
 public:
  // Owns its points, because the span passed to DrawPolyline is only a view of the caller's
  // memory.
  struct Line {
    std::vector<engine::Vector2> points;
    engine::Color color;
  };
  std::vector<Line> lines;
  std::vector<std::string> sprites;
  void BeginFrame(engine::Color) override {}
  void EndFrame() override {}
  bool SaveScreenshot(const std::string&) override { return false; }
  bool drawsPixels() const override { return true; }
  void DrawText(std::string_view, engine::Vector2, float, engine::Color, engine::TextAlign, int) override {}
  void FillRect(engine::Rect, engine::Color) override {}
  void DrawSprite(std::string_view, engine::Rect, engine::Color, float, bool, const engine::FillSpec*, bool) override {}
  // World sprites are noted here and not in DrawSprite, which is ignored; the tail is expected to
  // arrive as a quad.
  void DrawSpriteQuad(std::string_view s, const std::array<engine::Vector2, 4>&, engine::Color, engine::Color,
                      bool) override {
    sprites.emplace_back(s);
  }
  void DrawTriangles(std::span<const engine::Vector2>, std::span<const int>, engine::Color) override {}
  void DrawPolyline(std::span<const engine::Vector2> p, float, engine::Color c, bool) override {
    lines.push_back({{p.begin(), p.end()}, c});
  }
  void PushClip(engine::Rect) override {}
  void PopClip() override {}
};

TEST_F(PathPreview, TheWorldPassDrawsTheLineAndTheTailUntilHidden) {
  engine::GameObject* camera = engine::NewObject("Main Camera");
  // From height 10 with a pitch of 65 degrees, the view axis meets the ground about 4.7 ahead,
  // near (1, 0, 0.7), so the short path lies in view.
  camera->transform()->SetPosition({1, 10, -4});
  camera->transform()->SetEulerAngles({65, 0, 0});
  camera->AddComponent<engine::Camera>([](engine::Camera& c) { c.isMainCamera = true; });
  PathDrawer* d = MakeDrawer();
  d->ActiveColor = {0, 1, 0, 1};
  d->Show({{0, 0, 0}, {1, 0, 0}, {2, 0, 1}}, settings);
  d->ActiveState();

  DrawNotes notes;
  engine::WorldPass().Draw(notes);
  ASSERT_EQ(notes.lines.size(), 1u);
  EXPECT_EQ(notes.lines[0].points.size(), 3u);
  EXPECT_EQ(notes.lines[0].color, engine::Color(0, 1, 0, 1));
  EXPECT_EQ(notes.sprites, std::vector<std::string>{"tile/marker"});

  d->Hide();
  // A new recorder starts empty, so what the first draw noted cannot hide a failure of Hide.
  DrawNotes hidden;
  engine::WorldPass().Draw(hidden);
  EXPECT_TRUE(hidden.lines.empty());
  EXPECT_TRUE(hidden.sprites.empty());
}

// Leaves the camera to each test, since one of them needs a world without any.
class GroundPick : public ::testing::Test {
 protected:
  // Each test's world counts its frames from zero, so the once-a-frame cache of an earlier test
  // could pass for this one's.
  void SetUp() override {
    engine::Input::Reset();
    tilemap::MyInput::LastFrame = {};
  }
  void TearDown() override { engine::Input::Reset(); }
  engine::Camera* MakeCamera(Vector3 pos, Vector3 euler) {
    engine::GameObject* go = engine::NewObject("Main Camera");
    go->transform()->SetPosition(pos);
    go->transform()->SetEulerAngles(euler);
    return go->AddComponent<engine::Camera>([](engine::Camera& c) { c.isMainCamera = true; });
  }
  engine::World world;
  MapSettings settings;
};

TEST_F(GroundPick, PointerMeetsTheGridPlane) {
  engine::Camera* cam = MakeCamera({0, 8, -6}, {50, 0, 0});
  for (Vector3 ground : {Vector3{0, 0, 0}, Vector3{2.5f, 0, 1}, Vector3{-3, 0, -1.5f}}) {
    // A round trip avoids pixel values worked out by hand: the ground point is projected to the
    // screen, and picking at that pixel must lead back to it.
    Vector3 screen = cam->WorldToScreenPoint(ground);
    engine::Input::SetPointer({screen.x, screen.y});
    ExpectNear(tilemap::MyInput::GroundPosition(settings.Plane()), ground, 1e-3f);
  }
  // A grid standing on the x-y plane.
  MapSettings upright;
  upright.Axis = tilemap::GridAxis::XY;
  engine::Camera* front = MakeCamera({1, 2, -10}, {0, 0, 0});
  front->isMainCamera = true;
  // Leaves the upright view as the only main camera, so the picks below cannot go through the
  // first one.
  cam->isMainCamera = false;
  engine::Input::SetPointer({640, 360});
  ExpectNear(tilemap::MyInput::GroundPosition(upright.Plane()), {1, 2, 0}, 1e-3f);
  // The offset runs from the camera to the picked point: (1, 2, 0) minus (1, 2, -10) is (0, 0,
  // 10).
  ExpectNear(tilemap::MyInput::GroundPositionCameraOffset(upright.Plane()), {0, 0, 10}, 1e-3f);
}

TEST_F(GroundPick, ARayThatMissesAnswersTheOrigin) {
  MakeCamera({0, 5, 0}, {-60, 0, 0});  // looking up, away from the ground
  engine::Input::SetPointer({640, 360});
  EXPECT_EQ(tilemap::MyInput::GroundPosition(settings.Plane()), Vector3::zero);
  // A miss gives a zero offset too, not the origin minus the camera position, which would be (0,
  // -5, 0).
  EXPECT_EQ(tilemap::MyInput::GroundPositionCameraOffset(settings.Plane()), Vector3::zero);
}

TEST_F(GroundPick, WithoutACameraTheAnswerIsTheOrigin) {
  EXPECT_EQ(tilemap::MyInput::GroundPosition(settings.Plane()), Vector3::zero);
}

TEST_F(GroundPick, ValidateCastsOnceAFrame) {
  MakeCamera({4, 10, 0}, {90, 0, 0});  // straight down over (4, 0, 0)
  world.Step();
  // The counter is static and may already hold casts from earlier tests, so only its growth is
  // checked.
  const int before = tilemap::MyInput::ValidateCasts;
  tilemap::MyInput::Validate(settings.Plane());
  EXPECT_TRUE(tilemap::MyInput::GetOnWorldFree(settings.Plane()) == false);
  ExpectNear(tilemap::MyInput::CameraGroundPosition(settings.Plane()), {4, 0, 0}, 1e-3f);
  // Validate and the two queries after it ran in the same frame and share one cast.
  EXPECT_EQ(tilemap::MyInput::ValidateCasts, before + 1);
  // A new frame makes the cached answer stale, so the next Validate has to cast again.
  world.Step();
  tilemap::MyInput::Validate(settings.Plane());
  EXPECT_EQ(tilemap::MyInput::ValidateCasts, before + 2);
}

}  // namespace
