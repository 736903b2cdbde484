#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "engine/data/Json.h"
#include "support/GameProcess.h"

namespace {

using e2e::GameRun;
using e2e::TempPath;

// The test scene's friendly side replaced by the warcry carriers: two 森林狼 side by side, the
// 圣堂骑士 touching both and the mercenary, the beast tamer and the hero apart from the knight.
const std::vector<std::pair<std::pair<float, float>, int>> kCarriers = {
    {{-4.5f, -0.8660254f}, 19}, {{-4.5f, 0.8660254f}, 19}, {{-6.f, 0.f}, 23},
    {{-7.5f, -2.598076f}, 21},  {{-6.f, 1.7320508f}, 20},  {{-9.f, 0.f}, 1001}};

bool SetFriendTeam(engine::ordered_json& node) {
  if (node.is_object()) {
    if (auto it = node.find("FriendTeam"); it != node.end()) {
      engine::ordered_json team = engine::ordered_json::array();
      for (const auto& [pos, id] : kCarriers)
        team.push_back({{"key", {{"x", pos.first}, {"y", 0}, {"z", pos.second}}}, {"value", id}});
      *it = team;
      return true;
    }
    for (auto& [key, child] : node.items())
      if (SetFriendTeam(child)) return true;
  } else if (node.is_array()) {
    for (auto& child : node)
      if (SetFriendTeam(child)) return true;
  }
  return false;
}

// The pass lines of the friendly side ("<name> MHP x ATK x ..."), in order.
std::vector<std::string> PassLines(const std::string& out, const std::string& name) {
  std::vector<std::string> lines;
  std::istringstream in(out);
  for (std::string line; std::getline(in, line);)
    if (auto at = line.find(name + " MHP "); at != std::string::npos) lines.push_back(line.substr(at));
  return lines;
}

TEST(WarcryFight, TheCarriersCastTheirWarcriesInThePass) {
  const std::string content = TempPath("content_warcries");
  const std::string data = TempPath("data_warcries");
  const std::string script = TempPath("warcries.txt");
  std::filesystem::remove_all(content);
  std::filesystem::copy(std::string(FERNGATE_SOURCE_DIR) + "/content", content, std::filesystem::copy_options::recursive);
  const std::string scene = content + "/templates/scenes/Battle_Test.json";
  std::stringstream text;
  text << std::ifstream(scene).rdbuf();
  std::optional<engine::ordered_json> tree = engine::JsonParse(text.str());
  ASSERT_TRUE(tree);
  ASSERT_TRUE(SetFriendTeam(*tree));
  std::ofstream(scene) << engine::JsonDump(*tree, true);
  std::ofstream(script) << "30 click Button\n120 quit\n";

  GameRun r = e2e::RunGame("--headless --scene Battle_Test --frames 200 --seed 1 --script " + script + " --data-dir " +
                               data + " --content " + content,
                           "", true);
  ASSERT_EQ(r.code, 0) << r.out;
  // The hero's warcry reaches every friend, itself included: ATK +3, MHP +30.
  // 森林狼: 12 ATK + 3 per 森林狼 (two, itself counted) + 3; 95 MHP + 20 x 2 + 30 + the knight's
  // 10 % of its 340.
  // 圣堂骑士: its own warcry leaves it out, so only the hero's 30.
  // 驯兽师: 120 MHP + 30 per other beast (the two wolves) + 30.
  // 赏金佣兵: 18 ATK + 1 per gold up to 10 (the scene starts with 100) + 3; 200 MHP + 5 x 10 + 30 + 34.
  const std::vector<std::pair<std::string, std::string>> expected = {
      {"森林狼", "森林狼 MHP 199 ATK 21 "},       {"圣堂骑士", "圣堂骑士 MHP 370 ATK 27 "},
      {"驯兽师", "驯兽师 MHP 210 ATK 21 "},       {"赏金佣兵", "赏金佣兵 MHP 314 ATK 31 "},
      {"森林守护者", "森林守护者 MHP 430 ATK 31 "}};
  for (const auto& [name, line] : expected) {
    const std::vector<std::string> lines = PassLines(r.out, name);
    ASSERT_FALSE(lines.empty()) << name << "\n" << r.out;
    for (const std::string& l : lines) EXPECT_EQ(l.rfind(line, 0), 0u) << l;
  }
  EXPECT_EQ(PassLines(r.out, "森林狼").size(), 2u * PassLines(r.out, "圣堂骑士").size());
  std::filesystem::remove_all(content);
  std::filesystem::remove_all(data);
  std::filesystem::remove(script);
}

}  // namespace
