#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>

#include "engine/anim/Animator.h"
#include "engine/app/EngineWorld.h"
#include "engine/core/World.h"
#include "engine/math/Random.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "widgets/RewardPopups.h"
#include "widgets/UiPop.h"

namespace {

class RewardPopupsTest : public ::testing::Test {
 protected:
  void SetUp() override { engine::Random::InitState(5); }
  engine::EngineWorld engine;
  engine::World& world = engine.world();
};

// A miss shakes for 0.2 s in steps of at most 0.05, rests at (0, 0), shows fully until its
// second is out, then fades over about a second and goes.
TEST_F(RewardPopupsTest, AMissShakesBrieflyThenWaitsAndFadesOut) {
  engine::GameObject* go = engine::NewObject("False");
  auto* group = go->AddComponent<engine::CanvasGroup>();
  engine::GameObject* icon = engine::NewObject("Icon", go->transform());
  auto* image = icon->AddComponent<engine::Image>();
  go->AddComponent<UI_False>([&](UI_False& f) {
    f.Icon = image;
    f.GroupFader = group;
  });
  engine::Ref<engine::GameObject> alive(go);
  int shaken = 0, frame = 0;
  float reach = 0.f;
  float lastOpaque = 0.f;
  for (; frame < 200 && alive; ++frame) {
    world.Step();
    const float t = static_cast<float>(frame + 1) / 60.f;
    if (!alive) break;
    const engine::Vector3 at = icon->transform()->localPosition();
    reach = std::max({reach, std::fabs(at.x), std::fabs(at.y)});
    if (at.x != 0.f || at.y != 0.f) {
      ++shaken;
      EXPECT_LT(t, 0.21f) << "shaking after its time";
    }
    if (group->alpha >= 1.f) lastOpaque = t;
  }
  EXPECT_GT(shaken, 5);
  EXPECT_LE(reach, UI_False::kShakeReach);
  EXPECT_NEAR(lastOpaque, 1.f, 0.02f);
  EXPECT_FALSE(alive) << "destroyed once faded";
  EXPECT_NEAR(static_cast<float>(frame) / 60.f, 2.f, 0.05f);
}

// The spark closes 5 % of the distance a frame; within 30 units it pops a target that has an
// animator and goes. A target gone mid-flight ends the flight.
TEST_F(RewardPopupsTest, ASparkSlowsAsItNearsPopsItsTargetAndGoes) {
  struct Case {
    const char* name;
    bool animator;
    bool targetGoes;
  };
  for (const Case& c : {Case{"animated", true, false}, Case{"plain", false, false}, Case{"gone", false, true}}) {
    SCOPED_TRACE(c.name);
    engine::GameObject* target = engine::NewObject("Target");
    target->transform()->SetPosition({300.f, 0.f, 0.f});
    engine::Animator* pop = nullptr;
    if (c.animator) {
      pop = target->AddComponent<engine::Animator>();
      auto clip = std::make_shared<engine::AnimationClip>();
      clip->name = kUiPopState;
      pop->AddState(clip);
    }
    engine::GameObject* go = engine::NewObject("Spark");
    auto* spark = go->AddComponent<GetRewardEffect>();
    spark->MoveTo(target->transform());
    engine::Ref<engine::GameObject> alive(go);
    float last = 300.f;
    int frames = 0;
    for (; frames < 100 && alive; ++frames) {
      if (c.targetGoes && frames == 10) engine::Destroy(target);
      world.Step();
      if (!alive) break;
      const float d = 300.f - go->transform()->position().x;
      EXPECT_LT(d, last);
      EXPECT_NEAR(d, last * 0.95f, 0.05f);
      EXPECT_EQ(go->transform()->position().z, 0.f);
      last = d;
    }
    EXPECT_FALSE(alive);
    if (c.targetGoes) {
      EXPECT_LE(frames, 12);
      continue;
    }
    // 300 x 0.95^k falls under 30 at k = 45; the spark is gone in the frame after.
    EXPECT_EQ(frames, 45);
    if (pop) {
      EXPECT_EQ(pop->currentState(), kUiPopState);
    }
    engine::Destroy(target);
    world.Step();
  }
}

}  // namespace
