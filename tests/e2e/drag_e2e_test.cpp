#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "core/PlayerRecords.h"
#include "engine/data/Files.h"
#include "support/ChapterOneRun.h"
#include "support/GameProcess.h"
#include "support/ScriptSteps.h"

namespace {

using namespace e2e;

constexpr auto At = &Steps::At;

// Chapter 1 continued with the hero, the young dragon and the heavy guard in the hand, in the
// first battle room (seed 7 draws its map and enemies).
class DragRun : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(StartChapterOneRun(data, script));
    std::filesystem::remove_all(saved);
    std::filesystem::copy(data, saved, std::filesystem::copy_options::recursive);
  }
  void TearDown() override {
    for (const std::string& dir : {data, saved}) std::filesystem::remove_all(dir);
    std::filesystem::remove(script);
  }
  GameRun Play(const Steps& s, const std::string& env = "", const std::string& extra = "--headless") {
    std::filesystem::remove_all(data);
    std::filesystem::copy(saved, data, std::filesystem::copy_options::recursive);
    std::ofstream(script) << s.text();
    return RunGame(extra + " --scene ChapterSelect --frames 20000 --seed 7 --script " + script + " --data-dir " + data, env, true);
  }

  const std::string data = TempPath("data_drag_run");
  const std::string saved = TempPath("data_drag_saved");
  const std::string script = TempPath("drag_run.txt");
};

}  // namespace

// The guard moves to a free tile, the hero and the dragon trade places, the guard goes back into the
// hand and from there onto the field again, and the fight is won. The same seed and script give
// the same log.
TEST_F(DragRun, PlacedUnitsMoveSwapGoBackToTheHandAndTheFightIsWon) {
  Steps s = IntoTheFirstRoom();
  MoveSwapAndBackToTheHand(s);
  // The fight, its panel with the relic and consumable offers skipped, the card offer; the next map
  // visit saves the run.
  s.Do("click Button", 20).Press("继续").Press("SkipBtn").Press("SkipBtn").Press("OfferCard1").Press("EnterBtn");
  s.Do("wait Room1_0").Do("quit");

  const GameRun r = Play(s);
  ASSERT_EQ(r.code, 0) << r.out;
  const std::size_t moved = r.out.find("单位移动: 重甲卫士");
  const std::size_t swapped = r.out.find("单位交换: ");
  const std::size_t back = r.out.find("单位回到手牌: 重甲卫士");
  const std::size_t won = r.out.find("打开 Victory");
  ASSERT_NE(moved, std::string::npos) << r.out;
  ASSERT_NE(swapped, std::string::npos) << r.out;
  ASSERT_NE(back, std::string::npos) << r.out;
  ASSERT_NE(won, std::string::npos) << r.out;
  EXPECT_LT(moved, swapped);
  EXPECT_LT(swapped, back);
  EXPECT_LT(back, won);
  EXPECT_NE(r.out.find("幼龙", swapped), std::string::npos);
  // Placed again, the guard is in the bonus pass before the fight.
  EXPECT_LT(r.out.find("重甲卫士 MHP", back), won) << r.out;
  // The lineup keeps its three cards through the moves, then gains the room's copy and the offer's card.
  PlayerLevelData run;
  ASSERT_EQ(engine::Files::LoadJsonFile(ChapterOneSave(data), run), engine::LoadResult::Ok);
  ASSERT_EQ(run.PlayerCardList.size(), 5u) << r.out;
  EXPECT_EQ(std::vector<int>(run.PlayerCardList.begin(), run.PlayerCardList.begin() + 3),
            (std::vector<int>{run.PlayerHeroID, 14, 6}));

  EXPECT_EQ(Play(s).out, r.out);
}

// The windowed game with the mouse mid-drag: the guard's drag image green over a free friendly tile,
// red over an enemy tile.
TEST_F(DragRun, TheDragImageIsGreenOverAFreeFriendlyTileAndRedOverAnEnemyTile) {
  struct Case {
    int x, y;
    bool green;
  };
  for (const Case c : {Case{480, 410, true}, Case{760, 300, false}}) {
    SCOPED_TRACE(c.green ? "green" : "red");
    const std::string shot = TempPath(c.green ? "drag_green.png" : "drag_red.png");
    Steps s = IntoTheFirstRoom();
    s.Do("move 431 346", 10).Do("down 431 346");
    for (int i = 1; i <= 10; ++i) s.Do("move " + At(431 + (c.x - 431) * i / 10, 346 + (c.y - 346) * i / 10));
    s.Do("quit", 3);
    const GameRun r = Play(s, "SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy", "--screenshot " + shot);
    ASSERT_EQ(r.code, 0) << r.out;
    SDL_Surface* img = LoadScreenshot(shot);
    ASSERT_NE(img, nullptr);
    // The tinted guard stands a little above the pointer; the tiles there are blue, red or the
    // cream of the attack range, none of them mint or pink.
    const auto count = [&](bool mint) {
      return CountPixels(img, c.x - 40, c.x + 40, c.y - 80, c.y + 10, [mint](int red, int green, int blue) {
        return mint ? green > 230 && green - red > 25 && blue > 140
                    : red > 230 && green >= 140 && green < 235 && red - green > 15 && blue >= 140;
      });
    };
    EXPECT_GT(count(c.green), 300);
    EXPECT_LT(count(!c.green), 20);
    SDL_FreeSurface(img);
    std::filesystem::remove(shot);
  }
}
