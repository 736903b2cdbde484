/*
 * Checks where world-space skeletons and particles land on the screen, in pixels. A recording
 * renderer keeps the quads and filled squares it is handed and ignores the other calls, and the
 * fixture sets up a camera with simple numbers and one skeleton at the origin. Tests first bring
 * the animation to a known time, then draw, because drawing shows the pose of the moment. Most
 * draw the skeleton directly; the last one goes through the whole world pass.
 */
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "engine/anim/AnimSystem.h"
#include "engine/app/EngineWorld.h"
#include "engine/anim/ParticleSystem.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/core/Core.h"
#include "engine/render/Camera.h"
#include "engine/render/WorldPass.h"

using namespace engine;

namespace {

// Writes down sprite quads and filled squares.
class Recorder : public Renderer {
 public:
  struct Quad {
    std::string sprite;
    // Top left, top right, bottom right, bottom left of the image. A mirrored body therefore has
    // its first corner to the right of its second.
    std::array<Vector2, 4> c;
    Color tint, black;
  };
  std::vector<Quad> quads;
  std::vector<Rect> rects;

  void BeginFrame(Color) override {}
  void EndFrame() override {}
  bool SaveScreenshot(const std::string&) override { return false; }
  bool drawsPixels() const override { return true; }
  void DrawText(std::string_view, Vector2, float, Color, TextAlign, int) override {}
  void FillRect(Rect r, Color) override { rects.push_back(r); }
  void DrawSprite(std::string_view, Rect, Color, float, bool, const FillSpec*, bool) override {}
  // Copies the name and corners, so a test can compare quads from several draws after the calls
  // have returned.
  void DrawSpriteQuad(std::string_view s, const std::array<Vector2, 4>& c, Color tint, Color black, bool) override {
    quads.push_back({std::string(s), c, tint, black});
  }
  void DrawTriangles(std::span<const Vector2>, std::span<const int>, Color) override {}
  void DrawPolyline(std::span<const Vector2>, float, Color, bool) override {}
  void PushClip(Rect) override {}
  void PopClip() override {}
};

// The average of the corners moves when the body tilts about its feet, while the midpoint of the
// bottom edge does not. Comparing the two separates a lean from a step.
float CentreX(const Recorder::Quad& q) { return (q.c[0].x + q.c[1].x + q.c[2].x + q.c[3].x) / 4.f; }
// Midpoint of the bottom edge: the body leans about it.
float FeetX(const Recorder::Quad& q) { return (q.c[2].x + q.c[3].x) / 2.f; }

// An orthographic camera 10 units in front of the origin: 72 pixels a unit, the origin at the
// screen centre.
class DrawFixture : public ::testing::Test {
 protected:
  EngineWorld engine{{.anim = true}};
  World& world = engine.world();
  AnimSystem& anim = *engine.anim();
  Camera* cam = nullptr;
  SkeletonAnimation* unit = nullptr;
  Recorder rec;

  void SetUp() override {
    GameObject* c = NewObject("Camera");
    c->transform()->SetPosition({0, 0, -10});
    cam = c->AddComponent<Camera>([](Camera& k) {
      k.orthographic = true;
      // Half the visible height: 10 units over 720 pixels give the 72 pixels a unit used below.
      k.orthographicSize = 5.f;
    });
    unit = NewObject("unit")->AddComponent<SkeletonAnimation>();
    unit->SetSkeletonData(SkeletonData::Load("melee"));
  }
  // Draws the skeleton alone and returns its single quad. The count is checked with a non-fatal
  // expectation, since a function that returns a value can't use the fatal kind; an empty quad
  // then stands in so that the list is not read past its end.
  Recorder::Quad DrawOnce() {
    rec.quads.clear();
    unit->DrawWorld(rec, *cam);
    EXPECT_EQ(rec.quads.size(), 1u);
    return rec.quads.empty() ? Recorder::Quad{} : rec.quads[0];
  }
};

TEST_F(DrawFixture, BodyStandsOnItsFeetAndFacesByScale) {
  Recorder::Quad q = DrawOnce();
  EXPECT_EQ(q.sprite, "emoji/🗡️");
  EXPECT_EQ(q.black, Color::Black());
  EXPECT_NEAR(CentreX(q), 640.f, 0.01f);
  EXPECT_NEAR(q.c[2].y, 360.f, 0.01f);               // feet on the object's position
  // 2.4 units at 72 pixels are 172.8 pixels. The scale of 0.5 further down halves that to 86.4.
  EXPECT_NEAR(q.c[2].y - q.c[1].y, 2.4f * 72.f, 0.01f);  // the body's height in pixels
  EXPECT_LT(q.c[0].x, q.c[1].x);

  unit->transform()->SetLocalScale({-0.5f, 0.5f, 0.5f});
  q = DrawOnce();
  EXPECT_GT(q.c[0].x, q.c[1].x);  // mirrored
  EXPECT_NEAR(q.c[2].y - q.c[1].y, 1.2f * 72.f, 0.01f);
}

TEST_F(DrawFixture, AttackLungesTowardTheFacingAndHitFlashesWhite) {
  unit->state().SetAnimation(0, "attack", false);
  anim.Advance(0.32f, 0.32f);  // the attack event
  Recorder::Quad lunge = DrawOnce();
  float forward = FeetX(lunge) - 640.f;
  // The lunge is a quarter of the body's height: 0.25 * 2.4 * 72 = 43.2 pixels.
  EXPECT_NEAR(forward, 0.25f * 2.4f * 72.f, 0.01f);
  EXPECT_GT(CentreX(lunge) - 640.f, forward);  // leaning into the strike

  // Setting the same animation again restarts it from 0, so the equal advance below reaches the
  // same pose, now mirrored.
  unit->state().SetAnimation(0, "attack", false);
  unit->transform()->SetLocalScale({-1, 1, 1});
  anim.Advance(0.32f, 0.32f);
  EXPECT_NEAR(FeetX(DrawOnce()) - 640.f, -forward, 0.01f);

  unit->SetColor({1, 0.5f, 0.5f, 1});
  unit->Flash();
  Recorder::Quad q = DrawOnce();
  EXPECT_EQ(q.black, Color::White());
  // The flash replaces the black colour only; the tint set before it stays.
  EXPECT_EQ(q.tint, (Color{1, 0.5f, 0.5f, 1}));
}

TEST_F(DrawFixture, WorldPassDrawsSkeletonsAndParticles) {
  NewObject("sparks")->AddComponent<ParticleSystem>([](ParticleSystem& p) {
    // With no steady emission and no speed, exactly the burst's three particles exist and they
    // stay at the origin, which makes their squares predictable.
    p.emissionRate = 0.f;
    p.bursts = {{0.f, 3}};
    p.startSpeed = {0.f, 0.f};
    p.startSize = {0.5f, 0.5f};
  });
  // The burst at time 0 needs one step before there is anything to draw.
  world.Step();
  WorldPass pass;
  pass.Draw(rec);
  EXPECT_EQ(rec.quads.size(), 1u);
  ASSERT_EQ(rec.rects.size(), 3u);
  // 0.5 units at 72 pixels a unit.
  EXPECT_NEAR(rec.rects[0].w, 36.f, 0.01f);
  EXPECT_NEAR(rec.rects[0].x + rec.rects[0].w / 2, 640.f, 0.01f);

  // The camera stands at z = -10 and looks toward the origin, so z = -20 is at its back.
  unit->transform()->SetPosition({0, 0, -20});  // behind the camera
  rec.quads.clear();
  unit->DrawWorld(rec, *cam);
  EXPECT_TRUE(rec.quads.empty());
}

}  // namespace
