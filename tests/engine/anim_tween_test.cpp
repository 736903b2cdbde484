/*
 * Starts tweens on a transform or on a float, steps the world a set number of frames and checks
 * the value, the handle and the completion callback. The fixture builds an engine world with
 * animation on for each test, and time moves only when Frames steps that world, by 1/60 s a step.
 * Two tests do without the fixture: one evaluates the ease curves directly, the other tweens in a
 * bare World that has no animation system.
 */
#include <gtest/gtest.h>

#include "engine/anim/AnimSystem.h"
#include "engine/app/EngineWorld.h"
#include "engine/anim/Tween.h"
#include "engine/core/Core.h"

using namespace engine;

namespace {

class TweenFixture : public ::testing::Test {
 protected:
  // Declared first because the members below are initialised in order: world and anim come from
  // it, and NewObject, which is passed no world, needs one to exist.
  EngineWorld engine{{.anim = true}};
  World& world = engine.world();
  AnimSystem& anim = *engine.anim();
  Transform* t = NewObject("mover")->transform();
  void Frames(int n) {
    for (int i = 0; i < n; ++i) world.Step();
  }
};

TEST_F(TweenFixture, EndsExactlyOnTargetAndCompletesOnce) {
  const Vector3 to{1.234f, -5.678f, 9.1f};
  int done = 0;
  auto h = Tween::Move(t, to, 0.5f).SetEase(Ease::OutBack).OnComplete([&] { ++done; });
  // 15 frames are 0.25 s, half the tween. The 16 that follow make 31, one more than 0.5 s needs,
  // so rounding in the summed time cannot leave it unfinished.
  Frames(15);
  EXPECT_TRUE(h.IsActive());
  EXPECT_NE(t->position(), to);
  Frames(16);
  EXPECT_EQ(t->position(), to);
  EXPECT_EQ(done, 1);
  EXPECT_TRUE(h.IsComplete());
  Frames(10);
  EXPECT_EQ(done, 1);
  EXPECT_EQ(anim.activeTweenCount(), 0u);
}

TEST_F(TweenFixture, KillLeavesTheValueOrJumpsToTheEnd) {
  int done = 0;
  auto stay = Tween::LocalMove(t, {10, 0, 0}, 1.f).SetEase(Ease::Linear).OnComplete([&] { ++done; });
  Frames(30);
  stay.Kill();
  float mid = t->localPosition().x;
  // 30 of 60 linear frames cover half of 10. The tolerance is a little over one frame's move, 10 /
  // 60 = 0.167.
  EXPECT_NEAR(mid, 5.f, 0.2f);
  Frames(60);
  EXPECT_EQ(t->localPosition().x, mid);
  EXPECT_EQ(done, 0);

  float value = 0.f;
  auto jump = Tween::Float([&] { return value; }, [&](float v) { value = v; }, 3.f, 1.f).OnComplete([&] { ++done; });
  Frames(5);
  jump.Kill(true);
  EXPECT_EQ(value, 3.f);
  EXPECT_EQ(done, 1);
  jump.Kill(true);  // a finished tween is not completed twice
  EXPECT_EQ(done, 1);
}

TEST_F(TweenFixture, KillByTargetStopsOnlyThatTargetsTweens) {
  Transform* other = NewObject("other")->transform();
  int done = 0;
  Tween::Move(t, {1, 0, 0}, 1.f).OnComplete([&] { ++done; });
  Tween::Scale(t, 2.f, 1.f).OnComplete([&] { ++done; });
  auto keep = Tween::Move(other, {0, 1, 0}, 0.1f);
  // Kill returns how many tweens it stopped, and with true it ends them within the call, so both
  // callbacks have run before any frame. The tween on the other object is not counted.
  EXPECT_EQ(Tween::Kill(t, true), 2);
  EXPECT_EQ(done, 2);
  EXPECT_EQ(t->position(), (Vector3{1, 0, 0}));
  EXPECT_EQ(t->localScale(), (Vector3{2, 2, 2}));
  Frames(7);
  EXPECT_TRUE(keep.IsComplete());
}

TEST_F(TweenFixture, RealtimeTweensRunWhileGameTimeIsFrozen) {
  Time::SetTimeScale(0.f);
  float real = 0.f, game = 0.f;
  auto r = Tween::Float([&] { return real; }, [&](float v) { real = v; }, 1.f, 0.25f).SetUpdate(true);
  auto g = Tween::Float([&] { return game; }, [&](float v) { game = v; }, 1.f, 0.25f);
  Frames(16);
  EXPECT_TRUE(r.IsComplete());
  EXPECT_EQ(real, 1.f);
  EXPECT_TRUE(g.IsActive());
  EXPECT_EQ(game, 0.f);
}

TEST_F(TweenFixture, DelayedTweenStartsFromWhereTheFirstEnded) {
  Tween::LocalMove(t, {4, 0, 0}, 0.2f);
  Tween::LocalMove(t, {4, 8, 0}, 0.2f).SetDelay(0.3f).SetEase(Ease::Linear);
  Frames(17);  // past the first, inside the delay of the second
  // 17 frames are 0.283 s: the first tween ended at 0.2 s and the second waits until 0.3 s.
  EXPECT_EQ(t->localPosition(), (Vector3{4, 0, 0}));
  Frames(7);  // 0.1 s into the second
  // The second tween must read its start after the delay. Had it taken x = 0 when it was made, x
  // would be 2 here, halfway to 4.
  EXPECT_NEAR(t->localPosition().x, 4.f, 1e-5f);
  EXPECT_NEAR(t->localPosition().y, 4.f, 0.1f);
  Frames(10);
  EXPECT_EQ(t->localPosition(), (Vector3{4, 8, 0}));
}

TEST_F(TweenFixture, DestroyedTargetStopsSilently) {
  GameObject* go = NewObject("doomed");
  int done = 0;
  auto h = Tween::Move(go->transform(), {1, 1, 1}, 0.5f).OnComplete([&] { ++done; });
  Frames(3);
  Destroy(go);
  // Far longer than the 0.5 s tween, so a callback that outlived the target would have run by now.
  Frames(60);
  EXPECT_EQ(done, 0);
  EXPECT_FALSE(h.IsActive());
  EXPECT_FALSE(h.IsComplete());
}

TEST_F(TweenFixture, RotationEndsOnTheTargetRotation) {
  Tween::Rotate(t, {0, 0, 90}, 0.2f);
  Frames(13);
  Quaternion want = Quaternion::Euler(0, 0, 90);
  EXPECT_NEAR(Quaternion::Angle(t->rotation(), want), 0.f, 1e-3f);
}

TEST(Ease, EveryCurveStartsAtZeroAndEndsAtOne) {
  for (Ease e : {Ease::Linear, Ease::InQuad, Ease::OutQuad, Ease::InOutQuad, Ease::InCubic, Ease::OutCubic,
                 Ease::InOutCubic, Ease::InSine, Ease::OutSine, Ease::InOutSine, Ease::OutBack}) {
    EXPECT_EQ(Evaluate(e, 0.f), 0.f) << static_cast<int>(e);
    EXPECT_EQ(Evaluate(e, 1.f), 1.f) << static_cast<int>(e);
  }
  EXPECT_GT(Evaluate(Ease::OutBack, 0.7f), 1.f);  // the overshoot
  EXPECT_NEAR(Evaluate(Ease::InOutSine, 0.5f), 0.5f, 1e-6f);
  // 1 - (1 - 0.5)^2 = 0.75.
  EXPECT_NEAR(Evaluate(Ease::OutQuad, 0.5f), 0.75f, 1e-6f);
}

TEST(TweenWithoutSystem, IsIgnoredWithoutCrashing) {
  World world;
  auto h = Tween::Move(NewObject("x")->transform(), {1, 0, 0}, 1.f).SetEase(Ease::Linear).OnComplete([] {});
  EXPECT_FALSE(h.IsActive());
  h.Kill(true);
  world.Step();
}

}  // namespace
