#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "core/PlayerRecords.h"
#include "engine/data/Files.h"
#include "support/DataFolder.h"
#include "support/GameProcess.h"
#include "support/RunLog.h"
#include "support/ScriptSteps.h"

namespace {

using namespace e2e;
namespace fs = std::filesystem;

// A player back after the battle tutorial, before the hall, chapter and hero guides: one launch
// from the title through each guide in turn, every press made where the hand stands.
class FirstVisitGuidesE2E : public ::testing::Test {
 protected:
  void SetUp() override {
    FreshDataFolder(data, R"({"BaseTutorial": true, "AgreenPrivacyPolicy": true, "ChapterTypes": [1, 0, 0, 0, 0]})");
  }
  void TearDown() override {
    fs::remove_all(data);
    fs::remove(script);
  }
  PlayerGlobalData Global() const { return ReadGlobalData(data); }

  const std::string data = TempPath("data_first_visit_guides");
  const std::string script = TempPath("first_visit_guides.txt");
};

struct Point {
  int x, y;
};

// A tap at a reference point, `gap` frames after the step before (the guide's hand is placed a
// few frames after its screen opens).
Steps& Tap(Steps& s, Point p, int gap = 15) {
  return s.Do("move " + Steps::At(p.x, p.y), gap).Do("down " + Steps::At(p.x, p.y)).Do("up " + Steps::At(p.x, p.y));
}

std::string HandAt(Point p) { return "引导手指 " + std::to_string(p.x) + " " + std::to_string(p.y); }

TEST_F(FirstVisitGuidesE2E, TheHallChapterAndHeroHandsInTurnEachSavingItsFlag) {
  // Where the hand stands in turn: the hall's chapter button, the first chapter, Enter, hero 1000
  // and its first skill.
  const Point chapterMode{300, 330}, chapterOne{150, 315}, enter{1140, 652}, hero{415, 608}, skill{840, 168};
  Steps s;
  s.Do("wait StartGameBtn").Do("click StartGameBtn", 0).Do("wait EnterChapterBtn");
  Tap(s, chapterMode).Do("wait Chapter1");
  Tap(s, chapterOne).Do("wait EnterBtn");
  Tap(s, enter).Do("wait Hero1000");
  Tap(s, hero, 30);
  Tap(s, skill);
  s.Press("HeroEnterBtn").Dialogue().Do("wait Room0_0").Do("quit", 10);
  std::ofstream(script) << s.text();
  const GameRun run = RunGame("--headless --frames 6000 --seed 7 --script " + script + " --data-dir " + data, "", true);
  ASSERT_EQ(run.code, 0) << run.out;

  // Each hand once, in turn.
  std::size_t from = 0;
  for (const Point& p : {chapterMode, chapterOne, enter, hero, skill}) {
    SCOPED_TRACE(HandAt(p));
    const std::size_t at = run.out.find(HandAt(p), from);
    ASSERT_NE(at, std::string::npos) << run.out;
    from = at;
  }
  EXPECT_EQ(Count(run.out, "引导手指 "), 5) << run.out;
  EXPECT_EQ(Count(run.out, "没有手指目标"), 0) << run.out;
  EXPECT_EQ(run.out.find("no clickable object named 'HeroEnterBtn'"), std::string::npos) << run.out;
  EXPECT_NE(run.out.find("scene Chapter1,"), std::string::npos) << run.out;

  const PlayerGlobalData g = Global();
  EXPECT_TRUE(g.BaseTutorial);
  EXPECT_TRUE(g.FirstEnterGameHall);
  EXPECT_TRUE(g.FirstEnterChapter);
  EXPECT_TRUE(g.FirstSelectHero);
}

}  // namespace
