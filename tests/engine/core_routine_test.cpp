/*
 * Checks when routines, coroutines owned by a component, start, wait, resume and stop. Small
 * coroutine bodies append to the fixture's log, Frames steps the world a set number of times, and
 * the tests compare the log with what those frames should have let through. The log goes into
 * suspended bodies by reference, so it must still exist whenever one resumes. Stops come through
 * handles, through switching the owner off and through destroying it, and the scheduler's Count
 * shows whether ended routines are really gone.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/Core.h"
#include "engine/time/RoutineScheduler.h"

using namespace engine;

namespace {

struct Host : Component {};

// Declared after the fixture's world so the host is made in it.
class RoutineFixture : public ::testing::Test {
 protected:
  World world;
  Host* host = NewObject("host")->AddComponent<Host>();
  std::vector<std::string> log;
  void Frames(int n) {
    for (int i = 0; i < n; ++i) world.Step();
  }
};

// Logs once before the wait and once after it, so one entry means waiting or stopped and two mean
// resumed.
Routine Steps(std::vector<std::string>& log, double wait) {
  log.push_back("begin");
  co_await Wait(wait);
  log.push_back("after");
}

TEST_F(RoutineFixture, RunsToFirstWaitAtOnceAndWaitsInGameTime) {
  host->StartRoutine(Steps(log, 0.05));
  EXPECT_EQ(log, (std::vector<std::string>{"begin"}));
  // Two frames are about 0.033 s, short of the 0.05 s wait.
  Frames(2);
  EXPECT_EQ(log.size(), 1u);
  Frames(1);  // three frames of 1/60 s make 0.05 s
  EXPECT_EQ(log.size(), 2u);
}

TEST_F(RoutineFixture, ZeroWaitResumesNextFrame) {
  Frames(1);
  host->StartRoutine(Steps(log, 0));
  // A wait of zero still suspends: only the part before it has run.
  EXPECT_EQ(log.size(), 1u);
  Frames(1);
  EXPECT_EQ(log.size(), 2u);
}

TEST_F(RoutineFixture, TimeScaleScalesAndZeroHolds) {
  host->StartRoutine(Steps(log, 0.05));
  Time::SetTimeScale(0.f);
  Frames(100);
  EXPECT_EQ(log.size(), 1u);
  // At half speed a frame adds 1/120 s, so five make about 0.042 s and the sixth reaches 0.05 s.
  // The 100 frames at scale zero added nothing.
  Time::SetTimeScale(0.5f);
  Frames(5);
  EXPECT_EQ(log.size(), 1u);
  Frames(1);
  EXPECT_EQ(log.size(), 2u);
}

Routine Realtime(std::vector<std::string>& log) {
  co_await WaitRealtime(0.05);
  log.push_back("real");
}

TEST_F(RoutineFixture, RealtimeIgnoresScale) {
  Time::SetTimeScale(0.f);
  host->StartRoutine(Realtime(log));
  Frames(3);
  EXPECT_EQ(log.size(), 1u);
}

TEST_F(RoutineFixture, StopsOnDeactivateAndDestroyAndNeverResumes) {
  host->StartRoutine(Steps(log, 0.02));
  host->gameObject()->SetActive(false);
  host->gameObject()->SetActive(true);
  Frames(5);
  // Five frames are well past 0.02 s, so the single entry shows that switching the object back on
  // does not revive the routine. The two parts below add one "begin" each, hence 2 and 3.
  EXPECT_EQ(log.size(), 1u);

  RoutineHandle h = host->StartRoutine(Steps(log, 0.02));
  host->StopRoutine(h);
  Frames(5);
  EXPECT_EQ(log.size(), 2u);

  host->StartRoutine(Steps(log, 0.02));
  engine::Destroy(host->gameObject());
  Frames(5);
  EXPECT_EQ(log.size(), 3u);
  EXPECT_EQ(world.routines().Count(), 0u);
}

TEST_F(RoutineFixture, InactiveObjectCannotStartRoutines) {
  host->gameObject()->SetActive(false);
  // The refused start gives a handle that tests false. A routine's body does not run until it is
  // started, so not even "begin" is logged.
  EXPECT_FALSE(host->StartRoutine(Steps(log, 0.0)));
  EXPECT_TRUE(log.empty());
}

Routine Child(std::vector<std::string>& log) {
  log.push_back("child");
  co_await NextFrame();
  log.push_back("child done");
}
Routine Parent(std::vector<std::string>& log) {
  // The child runs at once up to its own wait, and its end resumes the parent within the same
  // frame.
  co_await Child(log);
  log.push_back("parent done");
}

TEST_F(RoutineFixture, NestedRoutineResumesParent) {
  host->StartRoutine(Parent(log));
  EXPECT_EQ(log, (std::vector<std::string>{"child"}));
  Frames(1);
  EXPECT_EQ(log, (std::vector<std::string>{"child", "child done", "parent done"}));
}

Routine Counting(std::vector<std::string>& log) {
  for (int i = 0; i < 3; ++i) {
    log.push_back("a" + std::to_string(i));
    co_await NextFrame();
  }
  log.push_back("a end");
}
Routine SteppingInside(World& world, std::vector<std::string>& log) {
  co_await NextFrame();
  log.push_back("b steps");
  world.Step();
  log.push_back("b back");
  co_await NextFrame();
  log.push_back("b done");
}

// A frame wait resumed while another resumed routine steps the world inside the frame's run.
TEST_F(RoutineFixture, FrameWaitsKeepTheirTurnsThroughAStepInsideARoutine) {
  host->StartRoutine(Counting(log));
  host->StartRoutine(SteppingInside(world, log));
  // Starting logs a0. The first frame logs a1 and "b steps"; the step made inside b then resumes
  // only the other routine, which logs a2, before "b back". The second frame ends both, in the
  // order they were started.
  Frames(2);
  EXPECT_EQ(log, (std::vector<std::string>{"a0", "a1", "b steps", "a2", "b back", "a end", "b done"}));
}

Routine SelfStop(Host* host, std::vector<std::string>& log) {
  co_await NextFrame();
  // This stops the routine that is running, but its body cannot be cut off in mid-step: it goes on
  // to the next co_await and is not resumed from there.
  host->gameObject()->SetActive(false);
  log.push_back("still running this step");
  co_await NextFrame();
  log.push_back("never");
}

TEST_F(RoutineFixture, StoppingItselfFinishesTheStepOnly) {
  host->StartRoutine(SelfStop(host, log));
  Frames(3);
  EXPECT_EQ(log, (std::vector<std::string>{"still running this step"}));
}

TEST_F(RoutineFixture, InvokeAndRepeatingAndUntil) {
  int once = 0, rep = 0;
  bool flag = false;
  host->Invoke(0.05f, [&] { ++once; });
  RoutineHandle r = host->InvokeRepeating(0.f, 1.f / 60.f, [&] { ++rep; });
  // The flag and the log are parameters because a coroutine keeps its parameters in its own frame,
  // while a lambda's captures stay in the lambda object.
  auto until = [](bool& f, std::vector<std::string>& log) -> Routine {
    co_await WaitUntil([&f] { return f; });
    log.push_back("until");
  };
  host->StartRoutine(until(flag, log));
  Frames(3);
  EXPECT_EQ(once, 1);
  EXPECT_EQ(rep, 3);
  host->StopRoutine(r);
  Frames(2);
  EXPECT_EQ(rep, 3);
  EXPECT_TRUE(log.empty());
  flag = true;
  Frames(1);
  EXPECT_EQ(log.size(), 1u);
}

// The name is taken by value so that the suspended body owns it; a reference to a temporary string
// would dangle after the first wait.
Routine Timed(std::vector<std::string>& log, std::string name, double s) {
  co_await Wait(s);
  log.push_back(name);
}

TEST_F(RoutineFixture, DueWaitsResumeInDeadlineOrder) {
  host->StartRoutine(Timed(log, "late", 0.04));
  host->StartRoutine(Timed(log, "early", 0.02));
  host->StartRoutine(Timed(log, "tie", 0.02));
  Time::SetTimeScale(0.f);
  Frames(1);
  // One frame at ten times speed is about 0.167 s, past all three deadlines at once. Order then
  // comes from the deadline, and from the order of starting for the two at 0.02 s.
  Time::SetTimeScale(10.f);
  Frames(1);
  EXPECT_EQ(log, (std::vector<std::string>{"early", "tie", "late"}));
}

// An ended routine's place goes to the next one: its handle and its pending wait must not reach
// the routine that took the place.
TEST_F(RoutineFixture, AnEndedRoutinesHandleAndWaitNeverReachTheNextRoutine) {
  RoutineHandle old = host->StartRoutine(Timed(log, "old", 0.02));
  host->StopRoutine(old);
  RoutineHandle next = host->StartRoutine(Timed(log, "next", 0.05));
  EXPECT_FALSE(world.routines().IsRunning(old));
  EXPECT_TRUE(world.routines().IsRunning(next));
  host->StopRoutine(old);
  EXPECT_TRUE(world.routines().IsRunning(next));
  Frames(2);  // the old wait is due
  EXPECT_TRUE(log.empty());
  Frames(1);
  EXPECT_EQ(log, (std::vector<std::string>{"next"}));
  EXPECT_EQ(world.routines().Count(), 0u);
}

struct StartsOnEnd {
  Host* host;
  std::vector<std::string>* log;
  ~StartsOnEnd() { host->StartRoutine(Timed(*log, "started by an end", 0.0)); }
};

Routine HoldsStarter(Host* host, std::vector<std::string>& log) {
  // Lives in the suspended body, so its destructor runs when a stop frees that body, long before
  // the ten seconds are over.
  StartsOnEnd starter{host, &log};
  co_await Wait(10.0);
}

TEST_F(RoutineFixture, ARoutineStartedWhileAStoppedOneIsFreedRuns) {
  RoutineHandle h = host->StartRoutine(HoldsStarter(host, log));
  host->StopRoutine(h);
  EXPECT_EQ(world.routines().Count(), 1u);
  Frames(1);
  EXPECT_EQ(log, (std::vector<std::string>{"started by an end"}));
  EXPECT_EQ(world.routines().Count(), 0u);
}

// An owner whose routines were all stopped, and which then starts more (one of them from the end
// of a stopped one), still has those stopped when it goes.
TEST_F(RoutineFixture, RoutinesStartedAfterTheOwnersWereStoppedStopWithIt) {
  host->StartRoutine(Timed(log, "stopped", 0.02));
  host->StopAllRoutines();
  host->StartRoutine(Timed(log, "after a stop", 0.02));
  host->gameObject()->SetActive(false);
  host->gameObject()->SetActive(true);
  host->StartRoutine(Timed(log, "after a switch", 0.02));
  host->gameObject()->SetActive(false);
  host->gameObject()->SetActive(true);
  host->StartRoutine(HoldsStarter(host, log));
  // Freeing the held body starts a new routine while this stop is under way. That one survives the
  // stop, hence the count of 1, but must still end with its owner.
  host->StopAllRoutines();
  EXPECT_EQ(world.routines().Count(), 1u);
  engine::Destroy(host->gameObject());
  Frames(5);
  // The message is evaluated only when the check fails, so front() is not called on an empty log.
  EXPECT_TRUE(log.empty()) << log.front();
  EXPECT_EQ(world.routines().Count(), 0u);
}

// Many owners, each with a few routines, stopped and destroyed in a shuffled order while others
// start: each owner's routines end with it (its neighbours' go on), and an owner that starts again
// after a stop has only its new ones.
TEST_F(RoutineFixture, EachOwnerOfManyStopsOnlyItsOwnRoutines) {
  constexpr int kOwners = 700;
  std::vector<Host*> hosts;
  for (int i = 0; i < kOwners; ++i) {
    Host* h = NewObject(std::to_string(i))->AddComponent<Host>();
    for (int k = 0; k <= i % 3; ++k) h->StartRoutine(Timed(log, std::to_string(i), 0.5));
    hosts.push_back(h);
  }
  // A fixed seed gives the same shuffle on each run.
  std::uint32_t rng = 11;
  std::vector<int> order(kOwners);
  for (int i = 0; i < kOwners; ++i) order[static_cast<std::size_t>(i)] = i;
  for (int i = kOwners - 1; i > 0; --i) {
    rng = rng * 1664525u + 1013904223u;
    std::swap(order[static_cast<std::size_t>(i)], order[(rng >> 8) % static_cast<std::uint32_t>(i + 1)]);
  }
  std::vector<bool> stays(kOwners, true);
  std::vector<int> expected(kOwners, 0);
  for (int i = 0; i < kOwners; ++i) expected[static_cast<std::size_t>(i)] = i % 3 + 1;
  // Two owners in three go: half destroyed, half stopped and given one new routine.
  for (int n = 0; n < kOwners * 2 / 3; ++n) {
    // Of the 466 rounds, the 233 even ones destroy an owner and the 233 odd ones restart one.
    const auto i = static_cast<std::size_t>(order[static_cast<std::size_t>(n)]);
    if (n % 2 == 0) {
      engine::Destroy(hosts[i]->gameObject());
      stays[i] = false;
      expected[i] = 0;
    } else {
      hosts[i]->StopAllRoutines();
      hosts[i]->StartRoutine(Timed(log, std::to_string(i), 0.5));
      expected[i] = 1;
    }
    if (n % 50 == 0) Frames(1);
  }
  // With the ten frames run inside the loop this makes eleven, about 0.18 s, so no 0.5 s wait is
  // due yet. The 40 frames below carry even the last one started past its deadline.
  Frames(1);
  std::size_t running = 0;
  for (int e : expected) running += static_cast<std::size_t>(e);
  EXPECT_EQ(world.routines().Count(), running);
  EXPECT_TRUE(log.empty());
  Frames(40);
  std::vector<int> ended(kOwners, 0);
  // Each entry is its owner's index, so this counts how many routines ran to their end for each
  // owner.
  for (const std::string& name : log) ++ended[static_cast<std::size_t>(std::stoi(name))];
  EXPECT_EQ(ended, expected);
  EXPECT_EQ(world.routines().Count(), 0u);
  // Pointers to destroyed owners must not be used again, so only the 467 that stay start a
  // routine.
  for (int i = 0; i < kOwners; ++i)
    if (stays[static_cast<std::size_t>(i)]) hosts[static_cast<std::size_t>(i)]->StartRoutine(Timed(log, "again", 0.0));
  EXPECT_EQ(world.routines().Count(), static_cast<std::size_t>(std::count(stays.begin(), stays.end(), true)));
}

}  // namespace
