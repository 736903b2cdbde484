/*
 * Pins down the order and edge cases of three small containers: a priority queue that is stable
 * for equal values, a value that tells its listeners about changes, and a map that keeps insertion
 * order. Queue tests read the order either by emptying the queue or from the line that Show writes
 * to the game log.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "core/Bindableproperty.h"
#include "core/GameLog.h"
#include "core/PriorityQueue.h"
#include "engine/data/Log.h"
#include "engine/data/OrderedMap.h"

namespace {

// Leaves the queue empty, so a test can push again afterwards to check a refill.
std::string Drain(PriorityQueue<std::string>& q) {
  std::string order;
  while (q.Count() > 0) order += q.Out();
  return order;
}

// For mixed, less gives b (1), d (2), then a and c (both 3) in the order pushed; greater reverses
// the values but still puts a before c. With a at 2, then the NaN, then b at 1, b goes ahead of a
// and thereby ahead of the NaN as well.
TEST(PriorityQueue, EqualValuesKeepInsertionOrder) {
  struct Case {
    PriorityQueueMode mode;
    std::vector<std::pair<std::string, float>> pushes;
    std::string expected;
  };
  const std::vector<std::pair<std::string, float>> mixed = {{"a", 3}, {"b", 1}, {"c", 3}, {"d", 2}};
  const std::vector<Case> cases = {
      {PriorityQueueMode::less, mixed, "bdac"},
      {PriorityQueueMode::greater, mixed, "acdb"},
      {PriorityQueueMode::less, {{"a", 1}, {"b", 1}, {"c", 1}}, "abc"},
      {PriorityQueueMode::greater, {{"a", 1}, {"b", 1}, {"c", 1}}, "abc"},
      // A NaN compares false with everything, so it goes last and nothing moves in front of it.
      {PriorityQueueMode::less, {{"n", NAN}, {"a", 2}, {"b", 1}}, "nba"},
      {PriorityQueueMode::less, {{"a", 2}, {"n", NAN}, {"b", 1}}, "ban"},
      {PriorityQueueMode::greater, {{"a", -1}, {"b", 5}, {"c", 0}, {"d", 5}}, "bdca"},
  };
  for (const Case& c : cases) {
    PriorityQueue<std::string> q(c.mode);
    for (const auto& [data, val] : c.pushes) q.Push(data, val);
    EXPECT_EQ(q.Count(), static_cast<int>(c.pushes.size()));
    EXPECT_EQ(Drain(q), c.expected);
  }
}

// The answer is a value-initialised element, and the count stays at zero instead of going
// negative.
TEST(PriorityQueue, OutOnEmptyAnswersDefault) {
  PriorityQueue<int*> pointers(PriorityQueueMode::less);
  EXPECT_EQ(pointers.Out(), nullptr);
  EXPECT_EQ(pointers.Count(), 0);
  PriorityQueue<std::string> names(PriorityQueueMode::greater);
  names.Push("x", 1);
  EXPECT_EQ(names.Out(), "x");
  EXPECT_EQ(names.Out(), "");
  EXPECT_EQ(names.Count(), 0);
}

// The line holds the priorities, not the data, each followed by a slash. Show only reads, so all
// three nodes remain.
TEST(PriorityQueue, ShowLogsValuesInQueueOrder) {
  engine::Log::Capture game{kGameLogSource};
  PriorityQueue<int> q(PriorityQueueMode::less);
  q.Push(1, 3);
  q.Push(2, 1);
  q.Push(3, 2.5f);
  q.Show();
  EXPECT_EQ(game.Texts(), std::vector<std::string>{"1/2.5/3/"});
  EXPECT_EQ(q.Count(), 3);
}

// Nodes taken from the front must not come back, whether the queue is filled again before it
// empties or after.
TEST(PriorityQueue, PushesBetweenOutsKeepTheOrder) {
  engine::Log::Capture game{kGameLogSource};
  PriorityQueue<std::string> q(PriorityQueueMode::less);
  q.Push("a", 3);
  q.Push("b", 1);
  EXPECT_EQ(q.Out(), "b");
  q.Push("c", 2);
  q.Push("d", 0);
  EXPECT_EQ(q.Count(), 3);
  q.Show();
  // After b has left, a (3), c (2) and d (0) remain; the 1 of b must not turn up again.
  EXPECT_EQ(game.Texts(), std::vector<std::string>{"0/2/3/"});
  EXPECT_EQ(q.Out(), "d");
  EXPECT_EQ(q.Out(), "c");
  q.Push("e", 3);  // behind the a of the same value
  EXPECT_EQ(Drain(q), "ae");
  q.Push("f", 1);
  EXPECT_EQ(Drain(q), "f");
}

// The first call repeats the initial 5 and the third repeats 6, so only the changes to 6 and 0 are
// heard.
TEST(Bindableproperty, FiresOnlyWhenTheValueChanges) {
  Bindableproperty<int> gold(5);
  std::vector<int> seen;
  gold.OnValueChanged += [&](int v) {
    EXPECT_EQ(gold.Value(), v);  // the value is stored before the event fires
    seen.push_back(v);
  };
  gold.SetValue(5);
  gold.SetValue(6);
  gold.SetValue(6);
  gold.SetValue(0);
  EXPECT_EQ(seen, (std::vector<int>{6, 0}));
  EXPECT_EQ(gold.Value(), 0);
}

TEST(Bindableproperty, StartsAtDefaultAndWorksWithoutListener) {
  Bindableproperty<int> diamonds;
  EXPECT_EQ(diamonds.Value(), 0);
  diamonds.SetValue(3);
  EXPECT_EQ(diamonds.Value(), 3);
}

// A screen subscribes when built and unsubscribes when destroyed; the value outlives it.
TEST(Bindableproperty, UnsubscribedListenerHearsNoMore) {
  Bindableproperty<int> gold;
  int first = 0, second = 0;
  // The id returned by the subscription is what Unsubscribe needs later, as a lambda cannot be
  // compared to find it.
  const auto id = gold.OnValueChanged += [&](int) { ++first; };
  gold.OnValueChanged += [&](int) { ++second; };
  gold.SetValue(1);
  gold.OnValueChanged.Unsubscribe(id);
  // Has to differ from the 1 set before, or no event would fire and the test would prove nothing
  // about the first listener.
  gold.SetValue(2);
  EXPECT_EQ(first, 1);
  EXPECT_EQ(second, 2);
}

// The keys go in as 30, 10, 20. Updating 30 returns false and leaves it first, and erasing 10
// leaves 30, 20, where a sorted map would give 20, 30.
TEST(OrderedMap, KeepsInsertionOrderThroughUpdatesAndErase) {
  engine::OrderedMap<int, std::string> m;
  m.insert_or_assign(30, "c");
  m[10] = "a";
  m.insert_or_assign(20, "b");
  EXPECT_FALSE(m.insert_or_assign(30, "C"));  // keeps its place
  EXPECT_EQ(m.erase(10), 1u);
  EXPECT_EQ(m.erase(10), 0u);
  std::vector<std::pair<int, std::string>> items(m.begin(), m.end());
  EXPECT_EQ(items, (std::vector<std::pair<int, std::string>>{{30, "C"}, {20, "b"}}));
  EXPECT_TRUE(m.contains(20));
  EXPECT_EQ(m.find(99), m.end());
  EXPECT_THROW(m.at(99), std::out_of_range);
}

}  // namespace
