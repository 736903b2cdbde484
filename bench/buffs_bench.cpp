// The Battle_Buffs fight simulated without a window from the start button to its end, with three
// ticking buffs (regeneration, bleeding, imprisonment), four death actions (a random blast, the
// chain, sludge and mist on the tiles around) and the four launchers (missiles, both totems, traps)
// on every unit besides what the carriers give: the speed against real time and the time of a
// simulated frame.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

#include "BenchSummary.h"
#include "HeadlessBattle.h"
#include "battle/BattleManager.h"
#include "engine/core/World.h"
#include "units/BuffManager.h"
#include "units/Figure.h"

namespace {

constexpr int kMaxFrames = 60 * 180;
// Long enough to last the fight; small enough that the fight still ends.
const SkillData kTicking[] = {{50, 1.f, 999.f, 0.f, 0.f, 0.f}, {32, 0.f, 1.f, 999.f, 0.f, 0.f}, {142, 1.f, 999.f, 0.f, 0.f, 0.f},
                              {3, 1.f, 2.f, 0.f, 0.f, 0.f},    {167, 2.f, 0.f, 0.f, 0.f, 0.f},
                              {170, 1.f, 1.f, 0.f, 3.f, 0.f},  {172, 0.f, 0.f, 0.f, 3.f, 0.f},
                              // Launchers: every few seconds one weak missile, totem or trap each.
                              {147, 4.f, 1.f, 10.f, 0.f, 0.f}, {148, 5.f, 1.f, 0.f, 0.f, 0.f},
                              {149, 5.f, 1.f, 1.f, 1.f, 1.f},  {151, 4.f, 1.f, 0.5f, 0.f, 0.f}};

double g_best = 0.0, g_bestUs = 0.0;

void GiveTicking(const std::vector<BattleManager::FigureRef>& side) {
  for (const BattleManager::FigureRef& ref : side)
    if (auto* f = dynamic_cast<Figure*>(ref.get()); f && f->m_BuffManager)
      for (const SkillData& effect : kTicking) f->m_BuffManager->AddBuff(effect);
}

void BM_BuffFight(benchmark::State& state) {
  BattleBenchFolders folders(state, "ferngate_buffs_bench");
  if (!folders.ok) return;
  double simulated = 0.0, wall = 0.0;
  long frames = 0;
  int unfinished = 0;
  std::uint32_t seed = 1;
  for (auto _ : state) {
    HeadlessBattle battle("Battle_Buffs", seed++);
    engine::World& world = battle.world();
    BattleManager* m = battle.manager;
    if (!m) {
      state.SkipWithError("the scene has no battle manager");
      break;
    }
    m->PushBattleBtn();
    int fightFrames = 0;
    bool given = false;
    auto t0 = std::chrono::steady_clock::now();
    while (fightFrames < kMaxFrames && BattleManager::GameType != GAME_TYPE::WIN &&
           BattleManager::GameType != GAME_TYPE::LOSE) {
      // After the fight's bonus pass, which ends every buff.
      if (!given && BattleManager::GameType == GAME_TYPE::BATTLE) {
        GiveTicking(m->FriendList);
        GiveTicking(m->EnemyList);
        given = true;
      }
      world.Step();
      ++fightFrames;
    }
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    state.SetIterationTime(seconds);
    if (fightFrames >= kMaxFrames) ++unfinished;
    frames += fightFrames;
    simulated += fightFrames / 60.0;
    wall += seconds;
  }
  const double x = wall > 0.0 ? simulated / wall : 0.0;
  const double us = frames > 0 ? 1e6 * wall / static_cast<double>(frames) : 0.0;
  if (x > g_best) {
    g_best = x;
    g_bestUs = us;
  }
  state.counters["fight_s"] = benchmark::Counter(simulated / static_cast<double>(state.iterations()));
  state.counters["x_realtime"] = benchmark::Counter(x);
  state.counters["us_per_frame"] = benchmark::Counter(us);
  state.counters["unfinished"] = benchmark::Counter(unfinished);
}
BENCHMARK(BM_BuffFight)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace

int main(int argc, char** argv) {
  benchmark::ConsoleReporter reporter;
  if (!RunWithSummary(argc, argv, reporter, "The Battle_Buffs fight with three ticking buffs, four death actions and four launchers a unit, headless:")) return 1;
  std::printf("  %.0fx real time, %.1f us a frame (target at least 1000x)\n", g_best, g_bestUs);
  return 0;
}
