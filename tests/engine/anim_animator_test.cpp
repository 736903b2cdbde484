/*
 * Checks that clip playback delivers events, end notices, scale, position and alpha at the right
 * clip times. The fixture registers a one-shot and a looping clip and writes what their callbacks
 * deliver to one log, whose order the tests compare. Time moves either through world steps, which
 * pass through the global time scale, or through direct advances of the animation system, which
 * put a chosen span into a single frame. The last tests load the shipped clips and feed the parser
 * bad ones.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/anim/AnimSystem.h"
#include "engine/app/EngineWorld.h"
#include "engine/anim/Animator.h"
#include "engine/core/Core.h"

using namespace engine;

namespace {

// A rejected clip is reported as a non-fatal failure, so the caller still gets a non-null but
// possibly unfilled clip. Text that isn't JSON at all throws in the parse before that.
std::shared_ptr<const AnimationClip> Clip(const char* json) {
  auto c = std::make_shared<AnimationClip>();
  EXPECT_TRUE(AnimationClip::FromJson(nlohmann::ordered_json::parse(json), c.get()));
  return c;
}

class AnimatorFixture : public ::testing::Test {
 protected:
  // Members are built in this order: the references and the new object below need a running
  // engine, so it must stay first.
  EngineWorld engine{{.anim = true}};
  World& world = engine.world();
  AnimSystem& anim = *engine.anim();
  Animator* animator = NewObject("label")->AddComponent<Animator>();
  std::vector<std::string> log;

  void SetUp() override {
    // The events are listed out of time order on purpose; the tests expect a, b, c whatever the
    // order in the file.
    animator->AddState(Clip(R"({"name":"once","length":1,"events":[
        {"time":0.91,"name":"c"},{"time":0.31,"name":"a"},{"time":0.62,"name":"b"}]})"));
    animator->AddState(Clip(R"({"name":"cycle","length":0.5,"loop":true,"events":[
        {"time":0,"name":"a"},{"time":0.25,"name":"b"}]})"));
    for (const char* n : {"a", "b", "c"}) animator->OnEvent(n, [this, n] { log.push_back(n); });
    animator->OnEnd([this](const std::string& s) { log.push_back("end:" + s); });
  }
};

TEST_F(AnimatorFixture, EventsFireOnTheFrameTheirTimeIsReachedUnderTimeScale) {
  Time::SetTimeScale(0.5f);
  animator->Play("once");
  int frame = 0;
  std::vector<int> fired;
  // A second handler for the same name joins the fixture's own: the log below still holds a and c.
  animator->OnEvent("a", [&] { fired.push_back(frame); });
  animator->OnEvent("c", [&] { fired.push_back(frame); });
  for (frame = 1; frame <= 130; ++frame) world.Step();
  // At half speed a clip second takes 120 frames: 0.31 s is reached in frame 38, 0.91 s in 110.
  EXPECT_EQ(fired, (std::vector<int>{38, 110}));
  EXPECT_EQ(log, (std::vector<std::string>{"a", "b", "c", "end:once"}));
  EXPECT_FALSE(animator->isPlaying());
  EXPECT_EQ(animator->normalizedTime(), 1.f);
}

TEST_F(AnimatorFixture, OneLongFrameDeliversEveryEventInOrder) {
  animator->Play("once");
  // Five seconds cover the one-second clip five times over, yet a clip that doesn't loop ends
  // once.
  anim.Advance(5.f, 5.f);
  EXPECT_EQ(log, (std::vector<std::string>{"a", "b", "c", "end:once"}));

  log.clear();
  animator->Play("cycle");
  anim.Advance(0.3f, 0.3f);   // a (at 0), b
  anim.Advance(0.95f, 0.95f);  // to 1.25: end, a, b, end, a, b
  EXPECT_EQ(log, (std::vector<std::string>{"a", "b", "end:cycle", "a", "b", "end:cycle", "a", "b"}));
  // Normalized time keeps counting whole loops: 1.25 s over a length of 0.5 s gives 2.5, not 0.5.
  EXPECT_NEAR(animator->normalizedTime(), 2.5f, 1e-5f);
  EXPECT_EQ(animator->currentState(), "cycle");
}

TEST_F(AnimatorFixture, PlayFromAnEventStopsTheOldStatesEvents) {
  animator->OnEvent("b", [this] { animator->Play("cycle"); });
  animator->Play("once");
  anim.Advance(0.95f, 0.95f);  // c and the end of "once" are not delivered
  EXPECT_EQ(animator->currentState(), "cycle");
  anim.Advance(0.1f, 0.1f);  // the new state starts with its own event at 0
  EXPECT_EQ(log, (std::vector<std::string>{"a", "b", "a"}));
}

TEST_F(AnimatorFixture, UnscaledAnimatorRunsWhileTimeIsFrozenAndUnknownStatesChangeNothing) {
  Time::SetTimeScale(0.f);
  animator->useUnscaledTime = true;
  animator->Play("once");
  animator->Play("missing");
  EXPECT_EQ(animator->currentState(), "once");
  // 61 frames are 1.017 s of real time, one frame more than the clip's length to absorb rounding.
  for (int i = 0; i < 61; ++i) world.Step();
  EXPECT_EQ(log, (std::vector<std::string>{"a", "b", "c", "end:once"}));
}

TEST(AnimatorClips, ContentClipsPopAndFade) {
  EngineWorld engine{{.anim = true}};
  AnimSystem& anim = *engine.anim();
  auto pop = AnimationClip::Load("UIamplification");
  auto stage = AnimationClip::Load("StageTextAnimation");
  ASSERT_TRUE(pop && stage);

  Animator* a = NewObject("item")->AddComponent<Animator>();
  a->AddState(pop);
  a->Play("UIamplification");
  // Play applies the first key at once, before time has moved, so the object never shows a frame
  // at full size.
  EXPECT_EQ(a->transform()->localScale().x, 0.f);
  anim.Advance(0.2f, 0.2f);
  EXPECT_NEAR(a->transform()->localScale().x, 1.1f, 1e-5f);
  anim.Advance(0.5f, 0.5f);
  EXPECT_EQ(a->transform()->localScale(), (Vector3{1, 1, 1}));

  GameObject* label = NewObject("stage");
  label->transform()->SetLocalPosition({100, 50, 0});
  Animator* s = label->AddComponent<Animator>();
  // Starts outside the range of an alpha, so the 0 checked after Play can only come from the
  // setter.
  float alpha = -1.f;
  s->alphaSetter = [&](float v) { alpha = v; };
  s->AddState(stage);
  s->Play("StageTextAnimation");
  EXPECT_EQ(alpha, 0.f);
  EXPECT_EQ(label->transform()->localPosition(), (Vector3{20, 50, 0}));  // slides in from the left
  anim.Advance(1.f, 1.f);
  EXPECT_EQ(alpha, 1.f);
  EXPECT_EQ(label->transform()->localPosition(), (Vector3{100, 50, 0}));
  s->Play("StageTextAnimation");  // a replay slides from the same resting place
  EXPECT_EQ(label->transform()->localPosition(), (Vector3{20, 50, 0}));
  anim.Advance(3.f, 3.f);
  EXPECT_EQ(alpha, 0.f);
}

TEST(AnimatorClips, EveryShippedClipLoads) {
  for (const char* n : {"UIamplification", "StageTextAnimation", "PromotionAnimation_select", "PromotionAnimation_inventory"}) {
    auto c = AnimationClip::Load(n);
    ASSERT_TRUE(c) << n;
    EXPECT_EQ(c->name, n);
  }
}

TEST(AnimatorClips, MalformedClipsAreRejected) {
  AnimationClip c;
  // Each text is valid JSON, so the refusal has to come from the clip reader: no name, a length of
  // zero, a scale key holding a bare number, and an event time given as a word.
  for (const char* bad : {R"({"length":1})", R"({"name":"x","length":0})",
                          R"({"name":"x","curves":{"scale":[{"t":0,"v":1}]}})",
                          R"({"name":"x","events":[{"time":"soon","name":"a"}]})"}) {
    EXPECT_FALSE(AnimationClip::FromJson(nlohmann::ordered_json::parse(bad), &c)) << bad;
  }
  EXPECT_EQ(AnimationClip::LoadFile("/nonexistent/clip.json"), nullptr);
}

}  // namespace
