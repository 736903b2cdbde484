// The Battle_Buffs fight simulated without a window from the start button to its end, in two forms:
// with three ticking buffs (regeneration, bleeding, imprisonment), four death actions (a random
// blast, the chain, sludge and mist on the tiles around) and the four launchers (missiles, both
// totems, traps) on every unit; and with one shooting, summoning, linking or healing skill on every
// unit (pooled bullets, summons and transformations, carrier bullets, spell projectiles, drain links,
// potions), each side taking them in turn. Both besides what the carriers give: the speed against
// real time and the time of a simulated frame.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstddef>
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

// One skill a unit, with the values its carriers in the unit libraries give it.
const SkillData kOneSkill[] = {
    {20, 4.f, 2.9f, 40.f, 0.f, 0.f},  {21, 5.f, 2.f, 8.f, 0.f, 0.f},   {23, 6.f, 1.5f, 15.f, 0.f, 0.f},
    {41, 6.f, 30.f, 1.5f, 0.f, 0.f},  {94, 3.f, 0.f, 0.f, 0.f, 0.f},   {46, 6.f, 2.f, 40.f, 0.f, 0.f},
    {47, 8.f, 3.f, 41.f, 0.f, 0.f},   {51, 30.f, 2002.f, 0.f, 0.f, 0.f}, {55, 4.f, 0.f, 0.f, 0.f, 0.f},
    {67, 4.f, 0.f, 0.f, 0.f, 0.f},    {74, 7.f, 0.f, 0.f, 0.f, 0.f},   {75, 7.f, 0.f, 0.f, 0.f, 0.f},
    {84, 5.f, 60.f, 0.f, 0.f, 0.f},   {155, 7.f, 1.f, 3.f, 10.f, 0.f}, {156, 8.f, 2.f, 6.f, 3.f, 0.f},
    {157, 8.f, 1.f, 4.f, 0.f, 0.f},   {158, 6.f, 2.f, 4.f, 4.f, 5.f},  {177, 6.f, 2.f, 4.f, 8.f, 0.f},
    {184, 5.f, 2.f, 40.f, 44.f, 0.f}, {185, 9.f, 1.f, 40.f, 20.f, 0.f}, {186, 5.f, 2.f, 45.f, 0.f, 0.f},
    {187, 6.f, 0.f, 0.f, 0.f, 0.f}};
constexpr std::size_t kSkills = sizeof(kOneSkill) / sizeof(kOneSkill[0]);

struct Best {
  double x = 0.0, us = 0.0;
};
Best g_ticking, g_oneSkill;

void GiveTicking(const std::vector<BattleManager::FigureRef>& side) {
  for (const BattleManager::FigureRef& ref : side)
    if (auto* f = dynamic_cast<Figure*>(ref.get()); f && f->m_BuffManager)
      for (const SkillData& effect : kTicking) f->m_BuffManager->AddBuff(effect);
}

// The side's units take the list's skills in turn from `next`, which moves on past them.
void GiveOneSkill(const std::vector<BattleManager::FigureRef>& side, std::size_t& next) {
  for (const BattleManager::FigureRef& ref : side)
    if (auto* f = dynamic_cast<Figure*>(ref.get()); f && f->m_BuffManager)
      f->m_BuffManager->AddBuff(kOneSkill[next++ % kSkills]);
}

void GiveAllTicking(BattleManager& m) {
  GiveTicking(m.FriendList);
  GiveTicking(m.EnemyList);
}

void GiveEachOneSkill(BattleManager& m) {
  std::size_t next = 0;
  GiveOneSkill(m.FriendList, next);
  GiveOneSkill(m.EnemyList, next);
}

void BuffFight(benchmark::State& state, void (*give)(BattleManager&), Best& best) {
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
        give(*m);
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
  if (x > best.x) best = {x, us};
  state.counters["fight_s"] = benchmark::Counter(simulated / static_cast<double>(state.iterations()));
  state.counters["x_realtime"] = benchmark::Counter(x);
  state.counters["us_per_frame"] = benchmark::Counter(us);
  state.counters["unfinished"] = benchmark::Counter(unfinished);
}
void BM_BuffFight(benchmark::State& state) { BuffFight(state, GiveAllTicking, g_ticking); }
void BM_OneSkillFight(benchmark::State& state) { BuffFight(state, GiveEachOneSkill, g_oneSkill); }
BENCHMARK(BM_BuffFight)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_OneSkillFight)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace

int main(int argc, char** argv) {
  benchmark::ConsoleReporter reporter;
  if (!RunWithSummary(argc, argv, reporter, "The Battle_Buffs fight, headless:")) return 1;
  if (g_ticking.x > 0.0)
    std::printf("  three ticking buffs, four death actions and four launchers a unit: %.0fx real time, %.1f us a frame "
                "(target at least 1000x)\n",
                g_ticking.x, g_ticking.us);
  if (g_oneSkill.x > 0.0)
    std::printf("  one shooting, summoning, linking or healing skill a unit: %.0fx real time, %.1f us a frame "
                "(target at least 1000x)\n",
                g_oneSkill.x, g_oneSkill.us);
  return 0;
}
