// Fights of the test scene simulated without a window from the start button to the last death,
// with each side topped up on its free tiles to 4, 10, 16 and 22 units: the speed against real
// time, the time of a simulated frame, and the fight-start frame in which every unit plans its
// chase for the first time (the game's own chase, on the game's battlefield).
#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "BenchSummary.h"
#include "HeadlessBattle.h"

namespace {

// Per units a side: the fastest fight-start frame seen, in seconds.
std::map<int, double> g_startFrame;

void BM_Fight(benchmark::State& state) {
  const int perSide = static_cast<int>(state.range(0));
  g_startFrame[perSide] = RunFights(state, "Battle_Test", perSide, nullptr).startFrame;
}
BENCHMARK(BM_Fight)->Arg(4)->Arg(10)->Arg(16)->Arg(22)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(8);

// Keeps the fastest of repeated runs of each size: the least disturbed by other load.
class Summary : public benchmark::ConsoleReporter {
 public:
  struct Figures {
    double xRealtime = 0, usPerFrame = 0;
  };
  std::map<int, Figures> best;
  void ReportRuns(const std::vector<Run>& runs) override {
    ConsoleReporter::ReportRuns(runs);
    for (const Run& r : runs) {
      if (r.run_type != Run::RT_Iteration || r.error_occurred) continue;
      const auto units = r.counters.find("units_a_side");
      const auto x = r.counters.find("x_realtime");
      const auto us = r.counters.find("us_per_frame");
      if (units == r.counters.end() || x == r.counters.end() || us == r.counters.end()) continue;
      Figures& f = best[static_cast<int>(units->second.value)];
      if (x->second.value > f.xRealtime) f = {x->second.value, us->second.value};
    }
  }
};

}  // namespace

int main(int argc, char** argv) {
  Summary summary;
  if (!RunWithSummary(argc, argv, summary, "Fights of the test scene, headless, start button to the last death:"))
    return 1;
  const std::map<int, const char*> targets = {{10, "target at least 5000x"}, {22, "target at least 2500x"}};
  for (const auto& [units, f] : summary.best) {
    const auto t = targets.find(units);
    std::printf("  %2dv%-2d: %6.0fx real time, %6.1f us a frame%s%s\n", units, units, f.xRealtime, f.usPerFrame,
                t == targets.end() ? "" : " (", t == targets.end() ? "" : (std::string(t->second) + ")").c_str());
  }
  for (const auto& [units, s] : g_startFrame)
    std::printf("  fight-start frame at %dv%d: %.3f ms%s\n", units, units, 1e3 * s,
                units == 22 ? " (target under 0.25 ms)" : "");
  return 0;
}
