#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/anim/AnimSystem.h"
#include "engine/app/EngineWorld.h"
#include "engine/core/Core.h"

using namespace engine;

namespace {

// Writes its name into the log each time it advances, then runs what the test gave it.
class Ticker : public Component, public Animated {
 public:
  std::vector<std::string>* log = nullptr;
  std::function<void()> then;

  void OnEnable() override { AnimatedOn(this); }
  void OnDisable() override { AnimatedOff(); }
  void Advance(float, float) override {
    log->push_back(name());
    if (then) {
      auto fn = std::move(then);
      then = nullptr;
      fn();
    }
  }
};

class AnimSystemFixture : public ::testing::Test {
 protected:
  EngineWorld engine{{.anim = true}};
  World& world = engine.world();
  std::vector<std::string> log;

  Ticker* Make(const char* name) {
    return NewObject(name)->AddComponent<Ticker>([this](Ticker& t) { t.log = &log; });
  }
  std::vector<std::string> Frame() {
    log.clear();
    world.Step();
    return log;
  }
};

using Names = std::vector<std::string>;

TEST_F(AnimSystemFixture, OnlyTheSwitchedOnAdvanceAndAlwaysInCreationOrder) {
  Ticker* a = Make("a");
  Ticker* b = Make("b");
  Ticker* c = Make("c");
  Ticker* d = Make("d");
  b->gameObject()->SetActive(false);
  c->SetEnabled(false);
  EXPECT_EQ(Frame(), (Names{"a", "d"}));
  // Switched on in another order, they advance in the order they were made.
  c->SetEnabled(true);
  d->gameObject()->SetActive(false);
  b->gameObject()->SetActive(true);
  d->gameObject()->SetActive(true);
  EXPECT_EQ(Frame(), (Names{"a", "b", "c", "d"}));
  // Under a parent switched off, and back.
  b->transform()->SetParent(a->transform());
  a->gameObject()->SetActive(false);
  EXPECT_EQ(Frame(), (Names{"c", "d"}));
  a->gameObject()->SetActive(true);
  EXPECT_EQ(Frame(), (Names{"a", "b", "c", "d"}));
  Destroy(c->gameObject());
  EXPECT_EQ(Frame(), (Names{"a", "b", "d"}));
  EXPECT_EQ(Frame(), (Names{"a", "b", "d"}));
}

TEST_F(AnimSystemFixture, ChangesMadeByACallbackTakeEffectWhereTheFrameHasNotReached) {
  Ticker* a = Make("a");
  Ticker* b = Make("b");
  Ticker* c = Make("c");
  Ticker* d = Make("d");
  b->SetEnabled(false);
  d->SetEnabled(false);
  Ticker* made = nullptr;
  // c, after a, switches a and c off and on and d (after it) on; b (before it) on waits for the
  // next frame; one made now waits for the next frame too.
  c->then = [&] {
    a->SetEnabled(false);
    a->SetEnabled(true);
    c->gameObject()->SetActive(false);
    c->gameObject()->SetActive(true);
    b->SetEnabled(true);
    d->SetEnabled(true);
    made = Make("e");
  };
  EXPECT_EQ(Frame(), (Names{"a", "c", "d"}));
  EXPECT_EQ(Frame(), (Names{"a", "b", "c", "d", "e"}));
  // a switches b off, destroys c (it stays until the frame's end, not advancing) and d off and
  // on: d advances once.
  a->then = [&] {
    b->SetEnabled(false);
    Destroy(c->gameObject());
    d->SetEnabled(false);
    d->SetEnabled(true);
  };
  EXPECT_EQ(Frame(), (Names{"a", "d", "e"}));
  b->SetEnabled(true);
  EXPECT_EQ(Frame(), (Names{"a", "b", "d", "e"}));
  ASSERT_NE(made, nullptr);
  Destroy(made->gameObject());
  EXPECT_EQ(Frame(), (Names{"a", "b", "d"}));
}

}  // namespace
