/*
 * Checks the animation state that plays skeleton clips, the poses computed from them, the two
 * components that show them, and the reading of skeleton files. Tests drive a bare state with
 * hand-picked updates where exact times matter, and a whole engine where frames and time scales
 * matter. A recorder subscribes to a state before the first animation is set, and the order of its
 * log is the contract under test: start, events, complete, end, then the start of the next entry.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/app/EngineWorld.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/anim/SkeletonGraphic.h"
#include "engine/core/Core.h"
#include "engine/data/Assets.h"
#include "engine/math/Mathf.h"

using namespace engine;

namespace {

std::shared_ptr<const SkeletonData> Melee() { return SkeletonData::Load("melee"); }

// Records every callback of a state as "kind:animation" (events as "event:name").
struct Recorder {
  std::vector<std::string> log;
  // The handlers keep a pointer to this recorder, so it has to stay where it is for as long as the
  // state runs. Attach it before setting an animation, or the first start is missed.
  void Attach(AnimationState& s) {
    s.onStart.Subscribe([this](TrackEntry& e) { log.push_back("start:" + e.animation); });
    s.onEnd.Subscribe([this](TrackEntry& e) { log.push_back("end:" + e.animation); });
    s.onComplete.Subscribe([this](TrackEntry& e) { log.push_back("complete:" + e.animation); });
    s.onEvent.Subscribe([this](TrackEntry&, const SkeletonEventData& ev) { log.push_back("event:" + ev.name); });
  }
  // Counts exact matches of the whole entry, so the kind must be part of the text, as in
  // "event:attack".
  int Count(const std::string& what) const { return static_cast<int>(std::count(log.begin(), log.end(), what)); }
};

TEST(SkeletonContent, EveryShippedSkeletonHasTheNamedAnimations) {
  std::vector<std::string> names;
  // Keeps the file name without its folder and the five characters of ".json":
  // "skeletons/melee.json" has 20 characters with the slash at 9, so 20 - 9 - 1 - 5 = 5 are taken
  // from position 10, giving "melee".
  for (const std::string& path : Assets::List("skeletons", ".json"))
    names.push_back(path.substr(path.rfind('/') + 1, path.size() - path.rfind('/') - 1 - 5));
  // An empty listing would otherwise let the loop below pass without checking anything.
  ASSERT_GE(names.size(), 2u);
  for (const std::string& body : names) {
    auto d = SkeletonData::Load(body);
    ASSERT_TRUE(d) << body;
    for (const char* anim : {"idle", "run", "attack"}) ASSERT_TRUE(d->FindAnimation(anim)) << body << " " << anim;
    EXPECT_TRUE(d->FindAnimation("idle")->loop);
    EXPECT_TRUE(d->FindAnimation("run")->loop);
    const auto* attack = d->FindAnimation("attack");
    ASSERT_EQ(attack->events.size(), 1u);
    EXPECT_EQ(attack->events[0].name, "attack");
    // The strike has to fall at about two fifths of the attack whatever its length; 0.32 s of 0.8
    // s is exactly 0.4.
    EXPECT_NEAR(attack->events[0].time / attack->duration, 0.4f, 0.05f);
  }
}

// Attack looped for 10 s of game time: its event at 0.32 s and its completion every 0.8 s.
struct ScaleCase {
  float timeScale;
  int events;
  int completions;
};

class SkeletonTimeScale : public ::testing::TestWithParam<ScaleCase> {};

// Only the skeleton's own time scale differs between the cases. The animation loops, so the counts
// show whether events or completions are lost or doubled over many rounds.
TEST_P(SkeletonTimeScale, EventsAndCompletionsFollowTheSkeletonClock) {
  EngineWorld engine{{.anim = true}};
  World& world = engine.world();
  auto* skel = NewObject("unit")->AddComponent<SkeletonAnimation>();
  skel->SetSkeletonData(Melee());
  Recorder rec;
  rec.Attach(skel->state());
  skel->SetTimeScale(GetParam().timeScale);
  skel->state().SetAnimation(0, "attack", true);
  for (int i = 0; i < 600; ++i) world.Step();
  EXPECT_EQ(rec.Count("event:attack"), GetParam().events);
  EXPECT_EQ(rec.Count("complete:attack"), GetParam().completions);
  EXPECT_EQ(skel->state().currentName(0), "attack");
}

// At scale 1 ten seconds hold events at 0.32, 1.12 and so on up to 9.92, which makes 13, and 12
// completions because the thirteenth would fall at 10.4. At 0.1 the clip runs for one second: one
// event and one completion. At 0 nothing moves.
INSTANTIATE_TEST_SUITE_P(Scales, SkeletonTimeScale,
                         ::testing::Values(ScaleCase{0.f, 0, 0}, ScaleCase{0.1f, 1, 1}, ScaleCase{1.f, 13, 12}));

TEST(SkeletonState, WorldTimeScaleAlsoSlowsTheSkeleton) {
  EngineWorld engine{{.anim = true}};
  World& world = engine.world();
  auto* skel = NewObject("unit")->AddComponent<SkeletonAnimation>();
  skel->SetSkeletonData(Melee());
  Recorder rec;
  rec.Attach(skel->state());
  skel->state().SetAnimation(0, "attack", false);
  Time::SetTimeScale(0.5f);
  for (int i = 0; i < 38; ++i) world.Step();  // 0.3167 s of clip time at half speed
  EXPECT_EQ(rec.Count("event:attack"), 0);
  // Two more frames bring the clip to 40 / 120 = 0.333 s, just past the event at 0.32.
  for (int i = 0; i < 2; ++i) world.Step();
  EXPECT_EQ(rec.Count("event:attack"), 1);
}

TEST(SkeletonState, QueuedAnimationFollowsInOrder) {
  AnimationState s(Melee());
  Recorder rec;
  rec.Attach(s);
  s.SetAnimation(0, "attack", false);
  // A delay of 0 means that the entry waits for the end of the one before it.
  s.AddAnimation(0, "idle", true, 0.f);
  s.Update(0.3f);
  s.Update(0.3f);
  EXPECT_EQ(s.currentName(0), "attack");
  s.Update(0.3f);  // past 0.8: attack hands over with 0.1 s left over
  EXPECT_EQ(s.currentName(0), "idle");
  EXPECT_NEAR(s.GetCurrent(0)->trackTime, 0.1, 1e-6);
  EXPECT_EQ(rec.log, (std::vector<std::string>{"start:attack", "event:attack", "complete:attack", "end:attack",
                                               "start:idle"}));

  // A positive delay counts from the start of the previous entry, even a looping one.
  rec.log.clear();
  // Idle already stands at 0.1 s. The next update takes it to 0.4, short of the delay, and the one
  // after to 0.6, which is past it.
  s.AddAnimation(0, "run", true, 0.5f);
  s.Update(0.3f);
  EXPECT_EQ(s.currentName(0), "idle");
  s.Update(0.2f);
  EXPECT_EQ(s.currentName(0), "run");
  EXPECT_EQ(rec.log, (std::vector<std::string>{"end:idle", "start:run"}));
}

TEST(SkeletonState, AnEntryAddedToAnEmptyTrackWaitsOutItsDelay) {
  AnimationState s(Melee());
  s.AddAnimation(0, "attack", false, 0.5f);
  s.Update(0.3f);
  // The waiting entry is already the current one, but its time is held at 0 until the delay has
  // passed.
  EXPECT_NEAR(s.GetCurrent(0)->trackTime, 0.0, 1e-9);
  s.Update(0.3f);  // the delay runs out 0.1 s into this update
  // 0.3 + 0.3 - 0.5 = 0.1: the part of the step after the delay is played, not thrown away.
  EXPECT_NEAR(s.GetCurrent(0)->trackTime, 0.1, 1e-6);
  s.Update(0.3f);
  EXPECT_NEAR(s.GetCurrent(0)->trackTime, 0.4, 1e-6);
}

TEST(SkeletonState, CallbacksMayChangeAnimations) {
  AnimationState s(Melee());
  Recorder rec;
  rec.Attach(s);
  auto e = s.SetAnimation(0, "attack", false);
  // Replaces the animation from inside its own event, while the update that raised the event is
  // still running.
  e->onEvent = [&](TrackEntry&, const SkeletonEventData&) { s.SetAnimation(0, "idle", true); };
  s.Update(0.5f);
  EXPECT_EQ(s.currentName(0), "idle");
  // The attack ends without completing, since it was cut off at its event. The end and start
  // caused by the switch are logged after the event that caused them.
  EXPECT_EQ(rec.log, (std::vector<std::string>{"start:attack", "event:attack", "end:attack", "start:idle"}));
}

TEST(SkeletonState, MissingAnimationCompletesOnTheNextUpdateEvenWhenFrozen) {
  AnimationState s(Melee());
  Recorder rec;
  rec.Attach(s);
  s.timeScale = 0.f;
  int done = 0;
  // The name is not in the skeleton, yet an entry comes back, so code that waits for its
  // completion does not wait for ever.
  auto e = s.SetAnimation(0, "dance", false);
  ASSERT_TRUE(e);
  // Attached after the entry was made; this works because completion waits for the next update and
  // is not raised inside SetAnimation.
  e->onComplete = [&](TrackEntry&) { ++done; };
  s.AddAnimation(0, "idle", true, 0.f);
  EXPECT_EQ(done, 0);
  // A step of zero at a time scale of zero still completes the missing animation and lets the
  // queued one take over.
  s.Update(0.f);
  EXPECT_EQ(done, 1);
  EXPECT_EQ(rec.log, (std::vector<std::string>{"start:dance", "complete:dance", "end:dance", "start:idle"}));
  EXPECT_EQ(s.currentName(0), "idle");
  s.Update(0.f);
  EXPECT_EQ(done, 1);

  // Without data every name is missing, and still completes.
  AnimationState bare;
  int bareDone = 0;
  bare.onComplete.Subscribe([&](TrackEntry&) { ++bareDone; });
  // Asked to loop, yet two updates give one completion: a missing animation does not complete
  // again and again.
  bare.SetAnimation(0, "idle", true);
  bare.Update(0.016f);
  bare.Update(0.016f);
  EXPECT_EQ(bareDone, 1);
  EXPECT_EQ(bare.currentName(0), "");
}

// Steps of a quarter second land exactly on the events and ends of one-second animations: an event
// on a step's end fires in that step and not again in the next, one at 0 with each new loop.
TEST(SkeletonState, EventsOnStepBoundariesFireOnce) {
  auto data = std::make_shared<SkeletonData>();
  data->name = "metronome";
  // Quarters and halves are exact in binary, so the sums of the steps carry no rounding and the
  // times can be compared for equality.
  const std::vector<SkeletonEventData> ticks{{0.f, "e0"}, {0.5f, "e05"}, {1.f, "e1"}};
  data->animations.push_back({"beat", 1.f, true, PoseKind::Still, ticks});
  // Leaves out the tick at 0, so an "e0" in the log can only come from the looping animation.
  data->animations.push_back({"once", 1.f, false, PoseKind::Still, {ticks[1], ticks[2]}});

  AnimationState s(data);
  Recorder rec;
  rec.Attach(s);
  s.SetAnimation(0, "beat", true);
  // Twelve quarter seconds are three full loops and stop exactly on the end of the third.
  for (int i = 0; i < 12; ++i) s.Update(0.25f);
  std::vector<std::string> want{"start:beat", "event:e0"};
  // Each end of a loop delivers the event at 1, the completion and then the next loop's event at
  // 0, all in the same step. The last round therefore ends with an event of a fourth loop that has
  // only just begun.
  for (int loop = 0; loop < 3; ++loop)
    want.insert(want.end(), {"event:e05", "event:e1", "complete:beat", "event:e0"});
  EXPECT_EQ(rec.log, want);
  // Track time runs on across loops and does not wrap back to 0.
  EXPECT_EQ(s.GetCurrent(0)->trackTime, 3.0);

  // A one-shot holds after its end while its time runs on; a loop queued behind it takes over
  // exactly at the end, firing its event at 0 in the same step.
  rec.log.clear();
  s.SetAnimation(0, "once", false);
  // Ends at 1.5 s, half a second after the animation did; the log shows a single completion in
  // that time.
  for (int i = 0; i < 6; ++i) s.Update(0.25f);
  EXPECT_EQ(s.GetCurrent(0)->trackTime, 1.5);
  // Setting the same animation again ends the held entry and starts a new one at 0.
  s.SetAnimation(0, "once", false);
  s.AddAnimation(0, "beat", true, 0.f);
  for (int i = 0; i < 6; ++i) s.Update(0.25f);
  EXPECT_EQ(rec.log, (std::vector<std::string>{"end:beat", "start:once", "event:e05", "event:e1", "complete:once",
                                               "end:once", "start:once", "event:e05", "event:e1", "complete:once",
                                               "end:once", "start:beat", "event:e0", "event:e05"}));
  // 1.5 s less the 1 s of the one-shot: the loop took over without losing time, so its event at
  // 0.5 has fired as well.
  EXPECT_EQ(s.GetCurrent(0)->trackTime, 0.5);
}

TEST(SkeletonState, TracksAreIndependentAndClearEndsThem) {
  AnimationState s(Melee());
  Recorder rec;
  rec.Attach(s);
  s.SetAnimation(0, "idle", true);
  // Skips track 1, which then exists as an empty gap or not at all; either way its name reads as
  // empty.
  s.SetAnimation(2, "run", true);
  EXPECT_EQ(s.currentName(1), "");
  // Asking for a track beyond those in use gives null and is not an error.
  EXPECT_EQ(s.GetCurrent(5), nullptr);
  s.ClearTrack(2);
  EXPECT_EQ(s.currentName(2), "");
  EXPECT_EQ(s.currentName(0), "idle");
  EXPECT_EQ(rec.Count("end:run"), 1);
  // A negative track is refused with a null entry.
  EXPECT_EQ(s.SetAnimation(-1, "idle", true), nullptr);
}

TEST(SkeletonPose, AttackLungePeaksAtTheAttackEvent) {
  auto d = Melee();
  const auto& attack = *d->FindAnimation("attack");
  float best = -1.f, bestTime = -1.f;
  // Samples the 0.8 s attack every millisecond to find its furthest reach, which must match the
  // event within two samples so that the hit is felt when the body is furthest forward.
  for (int i = 0; i <= 800; ++i) {
    float t = i * 0.001f;
    float x = PoseAt(attack, t).offset.x;
    if (x > best) {
      best = x;
      bestTime = t;
    }
  }
  EXPECT_NEAR(bestTime, attack.events[0].time, 0.002f);
  // The lunge has to be back at 0 by the end, or the body would jump when the next animation
  // starts.
  EXPECT_NEAR(PoseAt(attack, attack.duration).offset.x, 0.f, 1e-6f);
  EXPECT_GT(PoseAt(*d->FindAnimation("run"), 0.15).offset.y, 0.05f);
}

TEST(SkeletonPose, SpinTurnsAboutTheCentreAndStopsAfterItsTurns) {
  SkeletonAnimationData spin;
  // Parsing sits in a function called on the spot, which gives the fatal check a single result.
  // Only the animation is copied out; the rest of the skeleton is dropped.
  ASSERT_TRUE([&] {
    SkeletonData d;
    const bool ok = SkeletonData::FromJson(nlohmann::ordered_json::parse(R"({"name": "w", "parts": [
        {"name": "n", "sprite": "x", "attach": [0, 0.9], "size": [0.2, 0.2], "rotation": 90}],
        "animations": [{"name": "stop", "duration": 2, "pose": "spin", "turns": 2.25}]})"), &d);
    if (ok) spin = d.animations[0];
    EXPECT_FLOAT_EQ(d.parts.at(0).rotation, 90.f);
    return ok;
  }());
  EXPECT_EQ(spin.pose, PoseKind::Spin);
  EXPECT_NEAR(PoseAt(spin, 0.0).tilt, 0.f, 1e-4f);
  // 2.25 turns of 360 degrees. The tilt is not wrapped, so 810 also tells how many turns were
  // made.
  EXPECT_NEAR(PoseAt(spin, 2.0).tilt, 810.f, 1e-3f);
  // Slowing down: the first half covers more than the second.
  EXPECT_GT(PoseAt(spin, 1.0).tilt, 405.f);
  // The body turns about its feet, so the offset has to make up for the swing of the centre. At a
  // quarter turn the centre would lie 0.5 to the side and 0 up, and an offset of (-0.5, 0.5)
  // brings it back to (0, 0.5).
  for (double t : {0.3, 0.9, 1.4, 2.0}) {
    // The centre (half a body up from the feet) stays put whatever the turn.
    const SkeletonPose p = PoseAt(spin, t);
    const float rad = p.tilt * Mathf::Deg2Rad;
    const float cx = p.offset.x + 0.5f * Mathf::Sin(rad), cy = p.offset.y + 0.5f * Mathf::Cos(rad);
    EXPECT_NEAR(cx, 0.f, 1e-5f) << t;
    EXPECT_NEAR(cy, 0.5f, 1e-5f) << t;
  }
  // A number of turns given as a word must be refused.
  SkeletonData bad;
  EXPECT_FALSE(SkeletonData::FromJson(
      nlohmann::ordered_json::parse(R"({"name":"x","animations":[{"name":"s","pose":"spin","turns":"many"}]})"), &bad));
}

TEST(SkeletonViews, FlipFlashAndGraphic) {
  EngineWorld engine{{.anim = true}};
  World& world = engine.world();
  auto* skel = NewObject("unit")->AddComponent<SkeletonAnimation>();
  skel->SetSkeletonData(Melee());
  skel->transform()->SetLocalScale({-0.5f, 0.5f, 0.5f});
  EXPECT_TRUE(skel->flipped());
  skel->SetBlack({0.2f, 0.f, 0.f, 1.f});
  // The flash covers the black colour set just before without overwriting it, so that colour
  // returns by itself.
  skel->Flash(Color::White(), 0.1f);
  EXPECT_EQ(skel->tint().effectiveBlack(), Color::White());
  // 0.1 s is six frames; the seventh is slack for rounding.
  for (int i = 0; i < 7; ++i) world.Step();
  EXPECT_EQ(skel->tint().effectiveBlack(), (Color{0.2f, 0.f, 0.f, 1.f}));

  auto* ui = NewObject("portrait")->AddComponent<SkeletonGraphic>();
  ui->SetSkeletonData(Melee());
  ui->state().SetAnimation(0, "run", true);
  world.Step();
  EXPECT_GT(ui->state().GetCurrent(0)->trackTime, 0.0);
  auto r = MakeNullRenderer();
  ui->Draw(*r, Rect{0, 0, 100, 120});
  // A rect without height leaves no scale to fit the body to. No expectation follows; the call
  // only has to return.
  ui->Draw(*r, Rect{0, 0, 100, 0});
}

TEST(SkeletonContent, MalformedSkeletonsAreRejected) {
  SkeletonData d;
  // In order: no name, a size with one number, a duration of zero, an unknown pose, and a part
  // that has nothing but a name.
  for (const char* bad : {R"({"body":"x"})", R"({"name":"x","size":[1]})",
                          R"({"name":"x","animations":[{"name":"idle","duration":0}]})",
                          R"({"name":"x","animations":[{"name":"idle","pose":"dance"}]})",
                          R"({"name":"x","parts":[{"name":"hat"}]})"}) {
    EXPECT_FALSE(SkeletonData::FromJson(nlohmann::ordered_json::parse(bad), &d)) << bad;
  }
  EXPECT_EQ(SkeletonData::LoadFile("/nonexistent/skeleton.json"), nullptr);
  EXPECT_EQ(SkeletonData::Load("../skeletons/melee"), nullptr);  // not a catalogued name
  EXPECT_EQ(SkeletonData::Load("nobody"), nullptr);
}

}  // namespace
