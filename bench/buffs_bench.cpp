// Fights simulated without a window from the start button to their end, in two forms: with four
// death actions (a random blast, the chain, sludge and mist on the tiles around) and the four
// launchers (missiles, both totems, traps) on every unit; and with one shooting, summoning, linking
// or healing skill on every unit (pooled bullets, summons and transformations, carrier bullets,
// spell projectiles, drain links, potions), each side taking them in turn. Each on the fight bench's
// lineup (the test scene, ten a side), the one the targets are read on, and on the Battle_Buffs
// scene besides what its carriers give: the speed against real time and the time of a simulated
// frame. The first form also runs with three ticking buffs (regeneration, bleeding, imprisonment)
// on every unit besides, the set earlier figures were taken with.
#include <benchmark/benchmark.h>

#include <cstddef>
#include <cstdio>
#include <string>
#include <vector>

#include "BenchSummary.h"
#include "HeadlessBattle.h"
#include "battle/BattleManager.h"
#include "units/BuffManager.h"
#include "units/Figure.h"

namespace {

// Long enough to last the fight; small enough that the fight still ends.
const SkillData kTicking[] = {{50, 1.f, 999.f, 0.f, 0.f, 0.f}, {32, 0.f, 1.f, 999.f, 0.f, 0.f}, {142, 1.f, 999.f, 0.f, 0.f, 0.f}};
const SkillData kDeathAndLaunchers[] = {{3, 1.f, 2.f, 0.f, 0.f, 0.f},    {167, 2.f, 0.f, 0.f, 0.f, 0.f},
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

void GiveDeathAndLaunchers(const std::vector<BattleManager::FigureRef>& side, bool ticking) {
  for (const BattleManager::FigureRef& ref : side)
    if (auto* f = dynamic_cast<Figure*>(ref.get()); f && f->m_BuffManager) {
      if (ticking)
        for (const SkillData& effect : kTicking) f->m_BuffManager->AddBuff(effect);
      for (const SkillData& effect : kDeathAndLaunchers) f->m_BuffManager->AddBuff(effect);
    }
}

// The side's units take the list's skills in turn from `next`, which moves on past them.
void GiveOneSkill(const std::vector<BattleManager::FigureRef>& side, std::size_t& next) {
  for (const BattleManager::FigureRef& ref : side)
    if (auto* f = dynamic_cast<Figure*>(ref.get()); f && f->m_BuffManager)
      f->m_BuffManager->AddBuff(kOneSkill[next++ % kSkills]);
}

void GiveAllDeathAndLaunchers(BattleManager& m) {
  GiveDeathAndLaunchers(m.FriendList, false);
  GiveDeathAndLaunchers(m.EnemyList, false);
}

void GiveAllTickingDeathAndLaunchers(BattleManager& m) {
  GiveDeathAndLaunchers(m.FriendList, true);
  GiveDeathAndLaunchers(m.EnemyList, true);
}

void GiveEachOneSkill(BattleManager& m) {
  std::size_t next = 0;
  GiveOneSkill(m.FriendList, next);
  GiveOneSkill(m.EnemyList, next);
}

// The fight bench's lineup: the test scene with ten units a side.
constexpr int kPerSide = 10;

struct Row {
  const char* what;
  const char* scene;
  int perSide;
  bool target;
  double x = 0.0, us = 0.0;  // the fastest run's
  int units = 0;
};
Row g_rows[] = {{"four death actions and four launchers a unit", "Battle_Test", kPerSide, true},
                {"one shooting, summoning, linking or healing skill a unit", "Battle_Test", kPerSide, true},
                {"three ticking buffs, four death actions and four launchers a unit", "Battle_Test", kPerSide, false},
                {"three ticking buffs, four death actions and four launchers a unit", "Battle_Buffs", 0, false},
                {"one shooting, summoning, linking or healing skill a unit", "Battle_Buffs", 0, false}};

void Fight(benchmark::State& state, Row& row, void (*give)(BattleManager&)) {
  const FightTally tally = RunFights(state, row.scene, row.perSide, give);
  if (tally.xRealtime() > row.x) {
    row.x = tally.xRealtime();
    row.us = tally.usPerFrame();
  }
  row.units = tally.units;
}
void BM_BuffFight(benchmark::State& state) { Fight(state, g_rows[0], GiveAllDeathAndLaunchers); }
void BM_OneSkillFight(benchmark::State& state) { Fight(state, g_rows[1], GiveEachOneSkill); }
void BM_BuffFightTicking(benchmark::State& state) { Fight(state, g_rows[2], GiveAllTickingDeathAndLaunchers); }
void BM_BuffFightBuffsScene(benchmark::State& state) { Fight(state, g_rows[3], GiveAllTickingDeathAndLaunchers); }
void BM_OneSkillFightBuffsScene(benchmark::State& state) { Fight(state, g_rows[4], GiveEachOneSkill); }
BENCHMARK(BM_BuffFight)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(8);
BENCHMARK(BM_OneSkillFight)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(8);
BENCHMARK(BM_BuffFightTicking)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(8);
BENCHMARK(BM_BuffFightBuffsScene)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_OneSkillFightBuffsScene)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace

int main(int argc, char** argv) {
  benchmark::ConsoleReporter reporter;
  if (!RunWithSummary(argc, argv, reporter, "Skill fights, headless, start button to the end:")) return 1;
  for (const Row& row : g_rows) {
    if (row.x <= 0.0) continue;
    const std::string lineup = row.perSide > 0 ? std::to_string(row.units) + " a side" : "its own lineup";
    std::printf("  %s (%s), %s: %.0fx real time, %.1f us a frame%s\n", row.scene, lineup.c_str(), row.what, row.x,
                row.us, row.target ? " (target at least 1000x)" : "");
  }
  return 0;
}
