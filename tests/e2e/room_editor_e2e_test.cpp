#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include <nlohmann/json.hpp>

#include "support/DataFolder.h"
#include "support/GameProcess.h"
#include "support/ScriptSteps.h"

namespace {

using namespace e2e;
namespace fs = std::filesystem;

// Screen points (reference pixels, top left) of battlefield tiles under the editor's camera.
constexpr int kEnemyA[] = {864, 279}, kEnemyB[] = {950, 313}, kEnemyC[] = {882, 350};
constexpr int kFriendA[] = {565, 279}, kFriendB[] = {485, 313};

std::string Bytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

std::size_t Count(const std::string& text, const std::string& part) {
  std::size_t n = 0;
  for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + part.size())) ++n;
  return n;
}

// A returning player with a Chapter 1 run at one heart.
class RoomEditorE2E : public ::testing::Test {
 protected:
  void SetUp() override {
    FreshDataFolder(data, R"({"BaseTutorial": true, "FirstEnterGameHall": true, "AgreenPrivacyPolicy": true, "ChapterTypes": [1, 0, 0, 0, 0]})");
  }
  void TearDown() override {
    fs::remove_all(data);
    fs::remove(script);
  }
  GameRun Play(Steps steps) {
    std::ofstream(script) << steps.Do("quit", 10).text();
    return RunGame("--headless --frames 9000 --seed 7 --script " + script + " --data-dir " + data, "", true);
  }
  static Steps ContinueChapterOne() {
    Steps s;
    s.Do("wait StartGameBtn").Press("StartGameBtn").Press("EnterChapterBtn").Chapter(1).ContinueRun();
    return s.Do("wait Room0_0");
  }
  static void Click(Steps& s, const int* at) {
    const std::string p = Steps::At(at[0], at[1]);
    s.Do("move " + p, 2).Do("down " + p).Do("up " + p);
  }
  std::string RunSave() const { return data + "/storyLevelGameSave/Chapter1_Save.json"; }

  const std::string data = TempPath("data_room_editor");
  const std::string script = TempPath("room_editor.txt");
};

// From the hall's editor button after continuing the run: three enemies placed and one taken away
// with a right click, two friends, the lineup saved, cleared and read back; a test battle lost;
// back in the editor both teams stand again, and the chapter's run save is untouched.
TEST_F(RoomEditorE2E, PlaceSaveLoadAndLoseATestBattleWithoutTouchingTheRun) {
  Steps start;
  start.Do("wait StartGameBtn").Press("StartGameBtn").Press("EnterChapterBtn").Chapter(1).PickHero().Do("wait Room0_0");
  ASSERT_EQ(Play(start).code, 0);
  ASSERT_TRUE(fs::exists(RunSave()));
  nlohmann::json run = nlohmann::json::parse(std::ifstream(RunSave()), nullptr, false);
  ASSERT_TRUE(run.is_object());
  run["PlayerCurrentHpSet"] = 1;
  std::ofstream(RunSave()) << run.dump(2);
  // The game writes it back in its own form once the run is continued.
  ASSERT_EQ(Play(ContinueChapterOne()).code, 0);
  const std::string saved = Bytes(RunSave());
  ASSERT_EQ(nlohmann::json::parse(saved, nullptr, false).value("PlayerCurrentHpSet", 0), 1) << saved;

  Steps s = ContinueChapterOne();
  s.Press("MenuBtn").Press("返回大厅").Press("RoomEditorBtn");
  // Enemies from the strong end of the first palette, placed on the right half; one removed.
  s.Press("Tab0").Press("CardBase_EPIC");
  for (const int* at : {kEnemyA, kEnemyB, kEnemyC}) Click(s, at);
  s.Do("move " + Steps::At(kEnemyB[0], kEnemyB[1]), 2).Do("rdown " + Steps::At(kEnemyB[0], kEnemyB[1]))
      .Do("rup " + Steps::At(kEnemyB[0], kEnemyB[1]));
  s.Press("切换阵营").Press("CardBase_NORMAL");
  for (const int* at : {kFriendA, kFriendB}) Click(s, at);
  s.Press("保存阵容").Press("清空阵容").Press("读取阵容");
  s.Press("测试战斗").Press("Button").Do("wait 继续").Do("click 继续", 0).Do("wait 测试战斗");
  const GameRun r = Play(s);
  ASSERT_EQ(r.code, 0) << r.out;
  EXPECT_NE(r.out.find("保存阵容: 敌方 2"), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("读取阵容: 敌方 2"), std::string::npos) << r.out;
  // The test battle: two of each side, and the enemies win.
  const std::size_t battle = r.out.find("使用房间默认失败奖励设置");
  ASSERT_NE(battle, std::string::npos) << r.out;
  EXPECT_NE(r.out.find("打开 Lose"), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("测试队伍已恢复: 友方 2，敌方 2", battle), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("scene RoomEditor,"), std::string::npos) << r.out;
  EXPECT_EQ(Count(r.out, "生命耗尽"), 0u) << r.out;
  EXPECT_EQ(Bytes(RunSave()), saved);
}

}  // namespace
