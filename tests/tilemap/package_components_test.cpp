/*
 * Tests three helper components in a running world: one that switches a target by the enabled
 * state of its sources, one that runs coroutines across scene loads, and one that calls methods by
 * name or key. Each test owns its `World` and moves time on with `Step`, which is when rules are
 * applied, routines resumed and destroyed objects removed. The cached launcher and the input state
 * are static, so they are not tied to a single test's objects.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Core.h"
#include "engine/input/Input.h"
#include "support/LogCapture.h"
#include "tilemap/BehaviourEnabled.h"
#include "tilemap/DelayedStepLauncher.h"
#include "tilemap/MethodButtons.h"

using engine::Input;
using namespace tilemap;

namespace {

// Serves both as something to switch on and off and as the owner of a method whose calls can be
// counted.
class Plain : public engine::Component {
 public:
  int calls = 0;
  void Count() { ++calls; }
};

TEST(BehaviourEnabled, TargetFollowsAnyOrAllOfItsSources) {
  engine::World world;
  engine::GameObject* go = engine::NewObject("Switch");
  Plain* target = go->AddComponent<Plain>();
  Plain* a = go->AddComponent<Plain>();
  Plain* b = go->AddComponent<Plain>();
  auto* rule = go->AddComponent<BehaviourEnabled>([&](BehaviourEnabled& r) {
    r.Target = target;
    r.Sources = {a, b};
  });
  struct Case {
    BehaviourEnabled::Operator logic;
    bool a, b, expected;
  };
  using Op = BehaviourEnabled::Operator;
  // The rows run on one rule and one target, and the expected value changes between them, so a
  // target left as the previous row set it fails.
  for (const Case& c : std::vector<Case>{{Op::ANY, false, false, false},
                                         {Op::ANY, true, false, true},
                                         {Op::ANY, true, true, true},
                                         {Op::ALL, true, false, false},
                                         {Op::ALL, false, false, false},
                                         {Op::ALL, true, true, true}}) {
    rule->Logic = c.logic;
    a->SetEnabled(c.a);
    b->SetEnabled(c.b);
    world.Step();
    EXPECT_EQ(target->enabled(), c.expected) << static_cast<int>(c.logic) << " " << c.a << " " << c.b;
  }

  // A destroyed source no longer counts; a destroyed target is left alone.
  rule->Logic = Op::ALL;
  a->SetEnabled(false);
  b->SetEnabled(true);
  engine::Destroy(a);
  // The first step removes the source at the end of its frame, and the second applies the rule
  // without it. If the disabled `a` still counted, `ALL` would switch the target off.
  world.Step();
  world.Step();
  EXPECT_TRUE(target->enabled());
  engine::Destroy(target);
  world.Step();
  world.Step();
  EXPECT_EQ(rule->Target.get(), nullptr);
}

// Records a number, then waits a frame, also after the last number. The routine therefore ends one
// resumption after its final entry, and the vector must outlive it.
engine::Routine Steps(std::vector<int>* log, int n) {
  for (int i = 0; i < n; ++i) {
    log->push_back(i);
    co_await engine::NextFrame();
  }
}

TEST(DelayedStepLauncher, OneLauncherThatSurvivesScenesRunsRoutinesAndReportsTheirEnd) {
  engine::World world;
  world.scenes().Register("Empty", [] {});
  std::vector<int> steps;
  int completed = 0;
  DelayedStepLauncher::Launch(Steps(&steps, 3), [&] { ++completed; });
  DelayedStepLauncher* first = DelayedStepLauncher::CachedInstance.get();
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->gameObject()->name(), "DelayedStepLauncher");
  EXPECT_EQ(&DelayedStepLauncher::Instance(), first);
  EXPECT_EQ(steps, std::vector<int>{0});  // runs at once up to its first wait

  engine::LoadScene("Empty");
  // Three waits need three resumptions, and the fourth step leaves room for the scene change.
  for (int i = 0; i < 4; ++i) world.Step();
  EXPECT_EQ(steps, (std::vector<int>{0, 1, 2}));
  EXPECT_EQ(completed, 1);
  EXPECT_EQ(DelayedStepLauncher::CachedInstance.get(), first);

  // Stopped before its end: no completion, on the single launcher or on a given one.
  steps.clear();
  engine::RoutineHandle h = DelayedStepLauncher::Launch(Steps(&steps, 5), [&] { ++completed; });
  world.Step();
  DelayedStepLauncher::Stop(h);
  auto* own = engine::NewObject("Own")->AddComponent<DelayedStepLauncher>();
  engine::RoutineHandle mine = own->Play(Steps(&steps, 5), [&] { ++completed; });
  // Ends the routine early without calling its completion, just as `Stop` does for the shared
  // launcher.
  DelayedStepLauncher::Finish(own, mine);
  for (int i = 0; i < 6; ++i) world.Step();
  // The first routine wrote 0 at launch and 1 in the single step. The second wrote 0 on `Play` and
  // was ended before any step.
  EXPECT_EQ(steps, (std::vector<int>{0, 1, 0}));
  EXPECT_EQ(completed, 1);

  // Once destroyed, the next use makes a new one; stopping with none made makes none.
  engine::Destroy(first->gameObject());
  world.Step();
  EXPECT_EQ(DelayedStepLauncher::CachedInstance.get(), nullptr);
  // The handle belongs to a launcher that is gone. Going through `Instance()` here would create a
  // new one just to stop nothing.
  DelayedStepLauncher::Stop(h);
  EXPECT_EQ(DelayedStepLauncher::CachedInstance.get(), nullptr);
  DelayedStepLauncher::Launch(Steps(&steps, 1));
  EXPECT_NE(DelayedStepLauncher::CachedInstance.get(), nullptr);
}

TEST(MethodButtons, NamedMethodsAreCalledByNameOrByTheirKey) {
  engine::World world;
  // Input is shared static state, so it is cleared here and again at the end to keep held keys
  // from reaching other tests.
  Input::Reset();
  LogCapture log;
  engine::GameObject* go = engine::NewObject("Dev");
  auto* buttons = go->AddComponent<MethodButtons>();
  Plain* owner = go->AddComponent<Plain>();
  buttons->Add("Count", engine::KeyCode::F, owner, &Plain::Count);

  EXPECT_TRUE(buttons->Press("Count"));
  EXPECT_EQ(owner->calls, 1);
  EXPECT_FALSE(buttons->Press("Nothing"));
  ASSERT_EQ(log.Lines().size(), 1u);
  EXPECT_EQ(log.Lines()[0].level, engine::LogLevel::Warn);

  auto key = [&](bool held) {
    // `BeginFrame` has to come before the key is set: a release is recognised by comparing this
    // frame with the one before.
    Input::BeginFrame();
    Input::SetKey(engine::KeyCode::F, held);
    world.Step();
  };
  key(true);
  EXPECT_EQ(owner->calls, 1);  // on release, not on press
  key(false);
  EXPECT_EQ(owner->calls, 2);

  // The owner gone: the button does nothing and says so.
  engine::Destroy(owner);
  world.Step();
  log.Clear();
  EXPECT_FALSE(buttons->Press("Count"));
  key(true);
  key(false);
  // One line from the direct `Press` and one from the key's release. Pressing the key down adds
  // none.
  EXPECT_EQ(log.Lines().size(), 2u);
  Input::Reset();
}

}  // namespace
