#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "core/PlayerRecords.h"
#include "engine/data/Files.h"
#include "support/DataFolder.h"
#include "support/GameProcess.h"
#include "support/ScriptSteps.h"

namespace {

using namespace e2e;

// On chapter selection a cleared chapter's reward is claimed from its panel: the diamonds and the
// claimed flag are in the global file. A later session finds the claim button disabled and the
// diamonds unchanged.
TEST(ChapterRewardRun, AClearedChaptersRewardIsClaimedOnceAndKeptInTheGlobalFile) {
  const std::string data = TempPath("data_chapter_reward");
  const std::string script = TempPath("chapter_reward.txt");
  FreshDataFolder(data, R"({"Diamond": 20, "ChapterTypes": [3, 1, 0, 0, 0]})");
  auto global = [&] { return ReadGlobalData(data); };

  Steps claim;
  claim.Press("Reward1").Press("Btn").Do("quit", 10);
  std::ofstream(script) << claim.text();
  GameRun r = RunGame("--headless --frames 300 --scene ChapterSelect --script " + script + " --data-dir " + data, "", true);
  ASSERT_EQ(r.code, 0) << r.out;
  PlayerGlobalData g = global();
  EXPECT_EQ(g.Diamond, 120) << r.out;
  ASSERT_GE(g.ChapterReward.size(), 1u);
  EXPECT_TRUE(g.ChapterReward[0]);

  Steps again;
  again.Press("Reward1").Do("click Btn", 5).Do("quit", 10);
  std::ofstream(script) << again.text();
  r = RunGame("--headless --frames 300 --scene ChapterSelect --script " + script + " --data-dir " + data, "", true);
  ASSERT_EQ(r.code, 0) << r.out;
  EXPECT_EQ(global().Diamond, 120) << r.out;
  std::filesystem::remove(script);
  std::filesystem::remove_all(data);
}

}  // namespace
