#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "support/GameProcess.h"
#include "support/ScriptSteps.h"

namespace {

using namespace e2e;

std::string At(int x, int y) { return std::to_string(x) + " " + std::to_string(y); }

// A drag from a hero skill button (screen point of the bar) to the point, in four moves.
void DragSkill(Steps& s, int x0, int y0, int x1, int y1) {
  s.Do("move " + At(x0, y0), 6).Do("down " + At(x0, y0));
  for (int i = 1; i <= 3; ++i) s.Do("move " + At(x0 + (x1 - x0) * i / 3, y0 + (y1 - y0) * i / 3), 2);
  s.Do("move " + At(x1, y1), 2).Do("up " + At(x1, y1));
}

std::vector<std::string> LinesWith(const std::string& out, const std::string& part) {
  std::vector<std::string> lines;
  std::istringstream in(out);
  for (std::string line; std::getline(in, line);)
    if (line.find(part) != std::string::npos) lines.push_back(line);
  return lines;
}

// The test scene with both heroes on the player's side: once the fight runs, 巨力挥舞 is tapped twice
// (the second tap falls in its cool-down), 岩崩 is dragged onto an enemy tile and 藤蔓缠绕 onto the slime
// at the front of the enemy side (the ray meets it above the pointer, by the drag offset).
TEST(HeroSkills, TapAndTwoAimedSkillsLaunchOnceEachAndTheVineStunsTheAimedEnemy) {
  const std::string data = TempPath("hero_skill_data");
  const std::string script = TempPath("hero_skill.txt");
  Steps s;
  s.Do("click Button", 30).Press("巨力挥舞").Do("click 巨力挥舞", 2);
  DragSkill(s, 238, 634, 785, 380);
  DragSkill(s, 590, 634, 710, 390);
  std::ofstream(script) << s.text();
  const std::string args = "--headless --scene Battle_Test --frames 3600 --seed 5 --log-buffs --script " + script;

  std::filesystem::remove_all(data);
  GameRun first = RunGame(args + " --data-dir " + data, "", true);
  ASSERT_EQ(first.code, 0) << first.out;
  const std::vector<std::string> launches = LinesWith(first.out, "英雄技能 ");
  ASSERT_EQ(launches.size(), 3u) << first.out;
  EXPECT_NE(launches[0].find("英雄技能 1 目标：岩石之心(友)"), std::string::npos) << launches[0];
  EXPECT_NE(launches[1].find("英雄技能 2 目标：地块("), std::string::npos) << launches[1];
  const std::string aimed = "英雄技能 3 目标：";
  const std::size_t at = launches[2].find(aimed);
  ASSERT_NE(at, std::string::npos) << launches[2];
  const std::string enemy = launches[2].substr(at + aimed.size());
  EXPECT_NE(enemy.find("(敌)"), std::string::npos) << enemy;
  // The vine's hit stuns the enemy it was aimed at, after the launch.
  const std::size_t launched = first.out.find(launches[2]);
  EXPECT_NE(first.out.find("[buff] start effect=80 buff=80 class=BuffDizzinessState unit=" + enemy, launched),
            std::string::npos)
      << first.out;
  EXPECT_TRUE(first.out.find("使用房间默认胜利奖励设置") != std::string::npos ||
              first.out.find("使用房间默认失败奖励设置") != std::string::npos)
      << first.out;

  std::filesystem::remove_all(data);
  GameRun second = RunGame(args + " --data-dir " + data, "", true);
  EXPECT_EQ(second.out, first.out);
  std::filesystem::remove_all(data);
  std::filesystem::remove(script);
}

}  // namespace
