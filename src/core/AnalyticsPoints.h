#pragma once
#include <string>

// The analytics points whose index and name depend on a chapter, layer or tower level. Numbers in
// names are 1-based and written without leading zeros.
struct AnalyticsPoint {
  int index = 0;
  std::string name;
};

namespace analytics_points {
// A new run of chapter s starts.
AnalyticsPoint ChapterStart(int s);
// Chapter a is cleared.
AnalyticsPoint ChapterClear(int a);
// The chapter reward of chapter s is taken.
AnalyticsPoint ChapterReward(int s);
// The map of chapter a (its block of progress points starting at blockStart) opens after layer k
// (from 0) of its `layers` was passed.
AnalyticsPoint ChapterLayer(int blockStart, int a, int layers, int k);
// Tower level l is completed.
AnalyticsPoint TowerLevel(int l);
}  // namespace analytics_points
