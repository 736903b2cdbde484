#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "support/GameProcess.h"

namespace {

using e2e::GameRun;
using e2e::TempPath;

std::string BuffLines(const std::string& out) {
  std::istringstream in(out);
  std::string line, lines;
  while (std::getline(in, line))
    if (line.find("[buff] ") != std::string::npos) lines += line + "\n";
  return lines;
}

GameRun Fight(const std::string& script, const std::string& data) {
  return e2e::RunGame("--headless --scene Battle_Links --seed 5 --log-buffs --frames 4000 --script " + script +
                          " --data-dir " + data,
                      "", true);
}

// The carriers' fight: puppeteers and vampires on both sides, the alchemist, the healer, the
// plague necromancer and the forest hero against a strong enemy line.
TEST(LinksFight, LinksControlsDrainsPotionsAndARaisedUnitAndTheSameSeedLogsTheSame) {
  const std::string script = TempPath("links_fight.txt");
  std::ofstream(script) << "30 click Button\n3400 quit\n";
  const std::string data = TempPath("links_data");
  GameRun first = Fight(script, data);
  ASSERT_EQ(first.code, 0) << first.out;
  EXPECT_NE(first.out.find("打开 Victory"), std::string::npos) << "the fight ends";
  const std::string log = BuffLines(first.out);
  // The stunning link, degeneration, the drain link, control, entanglement and the potion extra.
  for (int id : {178, 52, 54, 124, 121, 102, 10, 11}) {
    const std::string effect = " effect=" + std::to_string(id) + " ";
    EXPECT_NE(log.find("start" + effect), std::string::npos) << "no start of " << id;
    EXPECT_NE(log.find("end" + effect), std::string::npos) << "no end of " << id;
  }
  EXPECT_NE(log.find("] tapping raised 幽灵 on "), std::string::npos) << "a foe rises as a ghost";
  // A controlled foe fights as a friend until its control ends.
  EXPECT_NE(log.find("start effect=124 buff=124 class=PuppetControl unit=发条骑士(敌)"), std::string::npos);
  EXPECT_NE(log.find("end effect=124 buff=124 class=PuppetControl unit=发条骑士(友)"), std::string::npos);
  std::filesystem::remove_all(data);
  GameRun second = Fight(script, data);
  EXPECT_EQ(BuffLines(second.out), log);
  std::filesystem::remove_all(data);
  std::filesystem::remove(script);
}

}  // namespace
