/*
 * Checks particles frame by frame: the homing emitter that flies rewards to a target, and the
 * general particle system with its bursts, loops, cap and seeds. The fixture counts frames next to
 * the world steps, and callbacks note that count, so tests can compare arrival and stop times with
 * figures worked out from seconds at 60 frames each. Notices such as a completed reward or a
 * stopped system are counted over extra frames to show that they come once and not again.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/app/EngineWorld.h"
#include "engine/anim/HomingEmitter.h"
#include "engine/anim/ParticleSystem.h"
#include "engine/core/Core.h"
#include "engine/math/Quaternion.h"

using namespace engine;

namespace {

class ParticleFixture : public ::testing::Test {
 protected:
  EngineWorld engine{{.anim = true}};
  World& world = engine.world();
  int frame = 0;
  // The count goes up before the step, so a callback fired inside the step reads the number of the
  // frame it belongs to, starting at 1.
  void Frames(int n) {
    for (int i = 0; i < n; ++i) {
      ++frame;
      world.Step();
    }
  }
};

TEST_F(ParticleFixture, RewardParticlesArriveOneByOneInIndexOrder) {
  Transform* counter = NewObject("gold counter")->transform();
  counter->SetPosition({5, 3, 0});
  auto* em = NewObject("emitter")->AddComponent<HomingEmitter>([&](HomingEmitter& e) {
    e.target = counter;
    e.interval = 0.05f;
    e.flightTime = 0.3f;
  });
  std::vector<std::pair<int, int>> arrivals;  // index, frame
  int done = 0, doneFrame = 0;
  em->EmitFrom({0, 0, 0}, 5, [&](int i) { arrivals.push_back({i, frame}); },
               [&] {
                 ++done;
                 doneFrame = frame;
               });
  // The first particle needs 18 frames, so the target moves while some are in the air and before
  // one has landed.
  Frames(10);
  counter->SetPosition({6, 4, 0});  // the target moves; the particles follow it
  Frames(30);
  // The loop below indexes five entries, so a shorter list must end the test here.
  ASSERT_EQ(arrivals.size(), 5u);
  for (int i = 0; i < 5; ++i) {
    EXPECT_EQ(arrivals[static_cast<std::size_t>(i)].first, i);
    // Launched 0.05 s apart, 0.3 s in flight: 18, 21, 24, 27, 30 frames (one frame of slack for rounding).
    EXPECT_NEAR(arrivals[static_cast<std::size_t>(i)].second, 18 + 3 * i, 1) << i;
    if (i > 0) {
      EXPECT_GT(arrivals[static_cast<std::size_t>(i)].second, arrivals[static_cast<std::size_t>(i) - 1].second);
    }
  }
  EXPECT_EQ(done, 1);
  // Completion comes in the same frame as the last arrival, not one later.
  EXPECT_EQ(doneFrame, arrivals.back().second);
  EXPECT_EQ(em->inFlight(), 0);
}

TEST_F(ParticleFixture, EmptyRewardStillCompletesAndLostTargetLosesNothing) {
  auto* em = NewObject("emitter")->AddComponent<HomingEmitter>();
  int done = 0, arrived = 0;
  em->completed.Subscribe([&] { ++done; });
  em->arrived.Subscribe([&](int) { ++arrived; });
  // With nothing to fly, completion still comes, but on the next frame and not from inside the
  // call. A caller can therefore finish its own set-up first.
  em->Emit(0);
  EXPECT_EQ(done, 0);
  Frames(1);
  EXPECT_EQ(done, 1);
  EXPECT_EQ(arrived, 0);

  GameObject* label = NewObject("label");
  em->target = label->transform();
  // The interval and flight time are left at their defaults here; the 120 frames below leave ample
  // room for them.
  em->Emit(4);
  Frames(5);
  // The target goes while the rewards are on their way. All four must still arrive and the batch
  // must complete, or a reward tied to these notices would be lost.
  Destroy(label);
  Frames(120);
  EXPECT_EQ(arrived, 4);
  // One for the empty batch and one for this batch.
  EXPECT_EQ(done, 2);
}

TEST_F(ParticleFixture, ScreenSpaceFlightFollowsAMovingPoint) {
  Vector3 counter{1200, 40, 0};
  auto* em = NewObject("emitter")->AddComponent<HomingEmitter>([&](HomingEmitter& e) {
    e.screenSpace = true;
    // A function rather than a fixed point: it reads the captured variable whenever it is asked,
    // so the assignment below moves the target in mid-flight.
    e.targetPoint = [&] { return counter; };
    e.flightTime = 0.5f;
  });
  int arrived = 0;
  em->EmitFrom({640, 360, 0}, 1, [&](int) { ++arrived; });
  Frames(27);
  counter = {100, 40, 0};
  Frames(2);  // 29 of 30 frames: nearly there, at the moved point
  EXPECT_EQ(arrived, 0);
  ASSERT_EQ(em->flyingPositions().size(), 1u);
  // The flight began at x = 640 and first headed for 1200. Being left of 400 is possible only if
  // it turned toward the new point at 100.
  EXPECT_LT(em->flyingPositions()[0].x, 400.f);
  Frames(2);
  EXPECT_EQ(arrived, 1);
}

TEST_F(ParticleFixture, OneShotSystemReportsItsStopOnceWhenTheLastParticleDies) {
  auto* ps = NewObject("hit")->AddComponent<ParticleSystem>([](ParticleSystem& p) {
    p.duration = 0.2f;
    p.emissionRate = 0.f;
    // Six at the start and four more at 0.1 s, which is frame 6 or 7; that is why the counts are
    // taken after frames 1 and 7.
    p.bursts = {{0.f, 6}, {0.1f, 4}};
    p.startLifetime = {0.5f, 0.5f};
    p.randomSeed = 7;
  });
  int stops = 0, stopFrame = 0;
  ps->onStopped.Subscribe([&] {
    ++stops;
    stopFrame = frame;
  });
  Frames(1);
  EXPECT_EQ(ps->particleCount(), 6);
  Frames(6);
  EXPECT_EQ(ps->particleCount(), 10);
  // Emission is over after 0.2 s, but the stop is not reported until the last particle has died.
  Frames(60);
  EXPECT_EQ(stops, 1);
  // The second burst (frame 6 or 7) lives 0.5 s, 30 frames.
  EXPECT_NEAR(stopFrame, 37, 1);
  EXPECT_TRUE(ps->isStopped());
  // Another second without particles must not report the stop again.
  Frames(60);
  EXPECT_EQ(stops, 1);

  // A pooled effect shown again plays again and reports its stop again.
  ps->gameObject()->SetActive(false);
  // Showing the object starts the system afresh, and the handler subscribed at the top is still
  // attached.
  ps->gameObject()->SetActive(true);
  Frames(1);
  EXPECT_EQ(ps->particleCount(), 6);
  Frames(60);
  EXPECT_EQ(stops, 2);
}

TEST_F(ParticleFixture, LoopingSystemStopsOnlyWhenToldAndWithItsChildren) {
  auto make = [](ParticleSystem& p) {
    p.loop = true;
    p.duration = 0.5f;
    p.emissionRate = 30.f;
    p.startLifetime = {0.25f, 0.25f};
  };
  GameObject* root = NewObject("aura");
  auto* ps = root->AddComponent<ParticleSystem>(make);
  auto* child = NewObject("sparks", root->transform())->AddComponent<ParticleSystem>(make);
  int stops = 0, childStops = 0;
  ps->onStopped.Subscribe([&] { ++stops; });
  child->onStopped.Subscribe([&] { ++childStops; });
  // Three seconds are six cycles of 0.5 s, so a loop that ended by itself would have been seen.
  Frames(180);
  EXPECT_EQ(stops, 0);
  EXPECT_GT(ps->particleCount(), 0);
  // Called without arguments, it stops the children too and lets living particles finish.
  ps->Stop();
  Frames(1);
  EXPECT_EQ(stops, 0);  // its particles still fly
  EXPECT_FALSE(child->isPlaying());
  // A particle lives 0.25 s, or 15 frames, so the last ones are gone well within this span.
  Frames(20);
  EXPECT_EQ(stops, 1);
  EXPECT_EQ(childStops, 1);

  ps->Play();
  Frames(3);
  // The first argument leaves the children out, so the child started again by Play keeps running;
  // the second removes the living particles.
  ps->Stop(false, true);  // cleared: stopped at the next advance
  Frames(1);
  EXPECT_EQ(stops, 2);
  EXPECT_TRUE(child->isPlaying());
}

// Each burst starts where the emitter is and flies along its turned up; the cap holds across bursts.
TEST_F(ParticleFixture, BurstsStartAtTheEmitterAndStopAtTheCap) {
  auto* ps = NewObject("jet")->AddComponent<ParticleSystem>([](ParticleSystem& p) {
    // Only the two Emit calls create particles. The world is never stepped in this test, so
    // positions and velocities are still those of the launch.
    p.playOnAwake = false;
    p.spreadAngle = 0.f;
    p.startSpeed = {2.f, 2.f};
    // The bursts ask for 3 + 4 = 7. The second is cut to two, and the three already there are left
    // alone.
    p.maxParticles = 5;
  });
  Transform* t = ps->transform();
  // Built with the emitter's own rotation so that the comparison below can be exact.
  const Vector3 up = t->rotation() * Vector3{0.f, 1.f, 0.f} * 2.f;
  t->SetPosition({1.f, 2.f, 3.f});
  ps->Emit(3);
  t->SetPosition({-4.f, 0.f, 0.f});
  t->SetRotation(Quaternion::Euler(0.f, 0.f, 90.f));
  ps->Emit(4);
  ASSERT_EQ(ps->particleCount(), 5);
  const Vector3 along = t->rotation() * Vector3{0.f, 1.f, 0.f} * 2.f;
  for (int i = 0; i < 5; ++i) {
    const ParticleSystem::Particle& p = ps->particles()[static_cast<std::size_t>(i)];
    EXPECT_EQ(p.position, i < 3 ? Vector3(1.f, 2.f, 3.f) : Vector3(-4.f, 0.f, 0.f)) << i;
    EXPECT_EQ(p.velocity, i < 3 ? up : along) << i;
  }
  // A quarter turn about z takes up to the negative x axis, so the speed of 2 shows as about -2 in
  // x.
  EXPECT_LT(along.x, -1.9f);
}

TEST_F(ParticleFixture, EmissionRateIsExactOverACycleAndSeedsRepeat) {
  auto make = [](ParticleSystem& p) {
    p.duration = 1.f;
    p.emissionRate = 30.f;
    // Longer than the 70 frames of the test, so no death disturbs the count: one cycle of 1 s at
    // 30 a second leaves exactly 30.
    p.startLifetime = {5.f, 5.f};
    p.startSpeed = {1.f, 3.f};
    p.gravityModifier = 1.f;
    p.randomSeed = 42;
  };
  // Both systems share the settings and the seed, so their random speeds and directions have to
  // match particle by particle, to the last bit.
  auto* a = NewObject("a")->AddComponent<ParticleSystem>(make);
  auto* b = NewObject("b")->AddComponent<ParticleSystem>(make);
  Frames(70);
  EXPECT_EQ(a->particleCount(), 30);
  ASSERT_EQ(b->particleCount(), 30);
  for (int i = 0; i < 30; ++i) {
    EXPECT_EQ(a->particles()[static_cast<std::size_t>(i)].position, b->particles()[static_cast<std::size_t>(i)].position);
  }
  EXPECT_LT(a->particles()[0].velocity.y, 0.f);  // gravity has turned the first ones downward
}

}  // namespace
