#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>

#include "support/GameProcess.h"

namespace {

using e2e::GameRun;
using e2e::TempPath;

// The effect ids some unit of the test scene's lineups gives now, and the strikes, spells and
// launchers its units carry.
const int kGiven[] = {3,   10,  11,  19,  20,  21,  32,  41,  42,  43,  44,  45,  49,  50,  51,  52,  53,  54,  58,
                      80,  88,  89,  102, 106, 111, 113, 114, 116, 118, 121, 123, 124, 128, 129, 134, 136, 137,
                      138, 141, 142, 143, 144, 145, 147, 148, 149, 151, 154, 167, 168, 170, 171, 172, 174, 176,
                      178, 179, 190, 191};
// The death actions of the lineups' units that die in the fight.
const int kDeathActions[] = {3, 30, 42, 89, 162, 167, 168, 170, 172};

std::string BuffLines(const std::string& out) {
  std::istringstream in(out);
  std::string line, lines;
  while (std::getline(in, line))
    if (line.find("[buff] ") != std::string::npos || line.find("触发亡语：") != std::string::npos) lines += line + "\n";
  return lines;
}

GameRun Fight(const std::string& script, const std::string& data) {
  return e2e::RunGame("--headless --scene Battle_Buffs --seed 5 --log-buffs --frames 4000 --script " + script +
                          " --data-dir " + data,
                      "", true);
}

TEST(BuffsFight, EveryGivenEffectStartsAndEndsAndTheSameSeedLogsTheSame) {
  const std::string script = TempPath("buffs_fight.txt");
  std::ofstream(script) << "30 click Button\n3400 quit\n";
  const std::string data = TempPath("buffs_data");
  GameRun first = Fight(script, data);
  ASSERT_EQ(first.code, 0) << first.out;
  EXPECT_NE(first.out.find("打开 Victory"), std::string::npos) << "the fight ends";
  const std::string log = BuffLines(first.out);
  for (int id : kGiven) {
    const std::string effect = " effect=" + std::to_string(id) + " ";
    EXPECT_NE(log.find("start" + effect), std::string::npos) << "no start of " << id;
    EXPECT_NE(log.find("end" + effect), std::string::npos) << "no end of " << id;
  }
  for (int id : kDeathActions)
    EXPECT_NE(log.find("触发亡语：" + std::to_string(id) + "\n"), std::string::npos) << "no death action " << id;
  // 162 left one of its small units behind, which fought on.
  EXPECT_TRUE(log.find("unit=小恶魔(友)") != std::string::npos || log.find("unit=地狱犬(友)") != std::string::npos);
  EXPECT_NE(log.find("[buff] tick hazard=Sludge "), std::string::npos);
  EXPECT_NE(log.find("[buff] tick hazard=PoisonouMist "), std::string::npos);
  EXPECT_NE(log.find("] missile arrival target="), std::string::npos) << "a missile arrives";
  EXPECT_NE(log.find("] backstab jump to "), std::string::npos) << "a backstab jumps";
  // The golem's boulders, the boss's falling boulder and statues.
  EXPECT_NE(log.find("] boulder on target="), std::string::npos);
  EXPECT_NE(log.find("] falling boulder on ("), std::string::npos);
  EXPECT_NE(log.find("] terror statues on "), std::string::npos);
  // The boss low on HP becomes its second form.
  EXPECT_NE(log.find("] transformation into 狂暴树王 "), std::string::npos);
  // The summoner's skeletons, the pack leader and a wolf merging, and a fallen unit raised.
  EXPECT_NE(log.find("] summon 召唤骷髅 unit=召唤师(友)"), std::string::npos);
  EXPECT_NE(log.find("] merge into 狼王 "), std::string::npos);
  EXPECT_NE(log.find("] tapping raised 幽灵 on "), std::string::npos);
  std::filesystem::remove_all(data);
  GameRun second = Fight(script, data);
  EXPECT_EQ(BuffLines(second.out), log);
  std::filesystem::remove_all(data);
  std::filesystem::remove(script);

  // Off by default.
  GameRun quiet = e2e::RunGame("--headless --scene Battle_Buffs --seed 3 --frames 200 --data-dir " + data, "", true);
  EXPECT_EQ(BuffLines(quiet.out), "");
  std::filesystem::remove_all(data);
}

}  // namespace
