#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "../battle/support/BattleFixture.h"
#include "engine/data/Log.h"
#include "engine/ui/Canvas.h"
#include "run/tutorial/TutorialFingerContrl.h"

namespace {

using engine::Vector2;

class TutorialFingerTest : public BattleFixture {
 protected:
  TutorialFingerContrl* NewFinger() {
    return engine::NewObject("Finger")->AddComponent<TutorialFingerContrl>();
  }
};

TEST_F(TutorialFingerTest, SlidesInStepsOfItsSpeedAndStartsOverNearTheTarget) {
  struct Row {
    const char* name;
    Vector2 start, target;
    float speed;  // 0: the default
    std::vector<Vector2> frames;  // the position after each frame
  };
  const Row rows[] = {
      // 4 a frame; within 10 of the target it jumps back to the start and slides again.
      {"straight", {0, 0}, {20, 0}, 0, {{4, 0}, {8, 0}, {12, 0}, {0, 0}, {4, 0}}},
      {"diagonal", {100, 100}, {130, 140}, 0, {{102.4f, 103.2f}, {104.8f, 106.4f}}},
      // A step longer than what is left lands on the target, and the next frame starts over.
      {"exact landing", {0, 0}, {12, 0}, 15, {{12, 0}, {0, 0}, {12, 0}}},
      // Already within reach: it stays on its start.
      {"start near target", {50, 50}, {55, 50}, 0, {{50, 50}, {50, 50}}},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    TutorialFingerContrl* finger = NewFinger();
    EXPECT_FLOAT_EQ(finger->MoveSpeed, 4.f);
    if (r.speed > 0) finger->MoveSpeed = r.speed;
    finger->MoveToPos(r.start.x, r.start.y, r.target.x, r.target.y);
    EXPECT_TRUE(finger->moving);
    EXPECT_EQ(finger->Position(), r.start);
    for (std::size_t i = 0; i < r.frames.size(); ++i) {
      SCOPED_TRACE(i);
      world.Step();
      EXPECT_NEAR(finger->Position().x, r.frames[i].x, 1e-4f);
      EXPECT_NEAR(finger->Position().y, r.frames[i].y, 1e-4f);
    }
  }
}

TEST_F(TutorialFingerTest, AStoppedOrStandingHandStaysAndEveryTargetIsLogged) {
  engine::Log::Capture log;
  TutorialFingerContrl* finger = NewFinger();
  finger->MoveToPos(0, 0, 100, 0);
  world.Step();
  finger->StopMoving();
  world.Step();
  EXPECT_EQ(finger->Position(), (Vector2{4, 0}));
  finger->StandAt(300, 200);
  world.Step();
  EXPECT_FALSE(finger->moving);
  EXPECT_EQ(finger->Position(), (Vector2{300, 200}));
  // Reference pixels, top-left origin, as an input script presses them.
  const Vector2 slide = engine::Canvas::ScreenToReference({100, 0});
  const Vector2 stand = engine::Canvas::ScreenToReference({300, 200});
  auto line = [](Vector2 p) {
    return "引导手指 " + std::to_string(std::lround(p.x)) + " " + std::to_string(std::lround(p.y));
  };
  EXPECT_TRUE(log.Contains(line(slide)));
  EXPECT_TRUE(log.Contains(line(stand)));
}

}  // namespace
