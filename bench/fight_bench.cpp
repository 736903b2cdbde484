// Fights of the test scene simulated without a window from the start button to the last death,
// with each side topped up on its free tiles to 4, 10, 16 and 22 units: the speed against real
// time, the time of a simulated frame, and the fight-start frame in which every unit plans its
// chase for the first time (the game's own chase, on the game's battlefield).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "BenchSummary.h"
#include "HeadlessBattle.h"
#include "battle/BattleManager.h"
#include "engine/core/World.h"
#include "tilemap/MapEntity.h"
#include "tilemap/TileEntity.h"

namespace {

constexpr int kMaxFrames = 60 * 180;
// Militia, hunter, wolf, apprentice: two melee and two shooter kinds.
constexpr int kKinds[] = {1, 2, 3, 4};

// Tops the side up to the given count on its free tiles, alternating melee and shooter kinds.
int FillSide(BattleManager& m, TEAM team, int perSide) {
  const GameRoot* root = GameRoot::Instance.get();
  int have = static_cast<int>(team == TEAM::FRIEND ? m.FriendList.size() : m.EnemyList.size());
  int next = 0;
  for (tilemap::TileEntity* tile : team == TEAM::FRIEND ? m.FriendTileList : m.EnemyTileList) {
    if (have >= perSide) break;
    if (!tile || tile->CurrentFigure()) continue;
    const FigureConfig* config = root->GetFigureConfig(kKinds[next++ % 4]);
    if (config && m.CreateFigure(team, m.Map()->WorldPosition(tile), *config)) ++have;
  }
  return have;
}

// Per units a side: the fastest fight-start frame seen, in seconds.
std::map<int, double> g_startFrame;

void BM_Fight(benchmark::State& state) {
  const int perSide = static_cast<int>(state.range(0));
  BattleBenchFolders folders(state, "ferngate_fight_bench");
  if (!folders.ok) return;
  double simulated = 0.0, wall = 0.0, startFrame = 0.0;
  long frames = 0;
  int unfinished = 0, units = 0;
  std::uint32_t seed = 1;
  for (auto _ : state) {
    HeadlessBattle battle("Battle_Test", seed++);
    engine::World& world = battle.world();
    BattleManager* m = battle.manager;
    if (!m) {
      state.SkipWithError("the test scene has no battle manager");
      break;
    }
    units = std::min(FillSide(*m, TEAM::FRIEND, perSide), FillSide(*m, TEAM::ENEMY, perSide));
    m->PushBattleBtn();
    int fightFrames = 0;
    bool started = false;
    auto t0 = std::chrono::steady_clock::now();
    while (fightFrames < kMaxFrames && BattleManager::GameType != GAME_TYPE::WIN &&
           BattleManager::GameType != GAME_TYPE::LOSE) {
      // Units act from the first frame that begins in battle: each plans its chase then.
      const bool first = !started && BattleManager::GameType == GAME_TYPE::BATTLE;
      const auto f0 = std::chrono::steady_clock::now();
      world.Step();
      if (first) {
        const double s = std::chrono::duration<double>(std::chrono::steady_clock::now() - f0).count();
        if (startFrame == 0.0 || s < startFrame) startFrame = s;
        started = true;
      }
      ++fightFrames;
    }
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    state.SetIterationTime(seconds);
    if (fightFrames >= kMaxFrames) ++unfinished;
    frames += fightFrames;
    simulated += fightFrames / 60.0;
    wall += seconds;
  }
  g_startFrame[perSide] = startFrame;
  state.counters["units_a_side"] = benchmark::Counter(units);
  state.counters["fight_s"] = benchmark::Counter(simulated / static_cast<double>(state.iterations()));
  state.counters["x_realtime"] = benchmark::Counter(wall > 0.0 ? simulated / wall : 0.0);
  state.counters["us_per_frame"] = benchmark::Counter(frames > 0 ? 1e6 * wall / static_cast<double>(frames) : 0.0);
  state.counters["start_frame_us"] = benchmark::Counter(1e6 * startFrame);
  state.counters["unfinished"] = benchmark::Counter(unfinished);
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
