/*
 * Builds analytics points from 0-based arguments, adding the argument to a block's first index and
 * writing it plus one in the name.
 */
#include "core/AnalyticsPoints.h"

namespace analytics_points {

namespace {
std::string Chapter(int a) { return "complete_chapter" + std::to_string(a + 1); }
}  // namespace

// This block and the next two start 7 apart, so s has to stay within 0 to 6: 7 would give 28, the
// index of ChapterClear(0).
AnalyticsPoint ChapterStart(int s) { return {21 + s, "first_active_chapter" + std::to_string(s + 1)}; }

AnalyticsPoint ChapterClear(int a) { return {28 + a, Chapter(a)}; }

AnalyticsPoint ChapterReward(int s) { return {35 + s, Chapter(s) + "_reward"}; }

AnalyticsPoint ChapterLayer(int blockStart, int a, int layers, int k) {
  // The layer count is written as given: blockStart 60, a 0, layers 10 and k 2 give index 62 and
  // "complete_chapter1_10_3".
  return {blockStart + k, Chapter(a) + "_" + std::to_string(layers) + "_" + std::to_string(k + 1)};
}

AnalyticsPoint TowerLevel(int l) { return {154 + l, "complete_tower_" + std::to_string(l + 1)}; }

}  // namespace analytics_points
