#include <gtest/gtest.h>

#include "engine/core/World.h"

namespace {
struct Counter : engine::Component {
  int* starts = nullptr;
  void Start() override { ++*starts; }
};
}  // namespace

// A component on an inactive object waits for its Start; destroying the object (directly or by
// loading a scene) must drop it from the waiting list before its memory goes.
TEST(WaitingStart, DestroyedWhileWaitingNeverStartsAndLeavesNothingBehind) {
  engine::World world;
  int starts = 0;
  world.scenes().Register("Next", [] {});
  engine::GameObject* hidden = engine::NewObject("Hidden");
  hidden->SetActive(false);
  hidden->AddComponent<Counter>([&](Counter& c) { c.starts = &starts; });
  engine::GameObject* screen = engine::NewObject("Screen");
  screen->SetActive(false);
  screen->AddComponent<Counter>([&](Counter& c) { c.starts = &starts; });
  world.Step();
  engine::Destroy(hidden);
  world.Step();
  ASSERT_TRUE(engine::LoadScene("Next"));
  world.Step();
  world.Step();
  EXPECT_EQ(starts, 0);
  EXPECT_TRUE(world.Objects().empty());
}
