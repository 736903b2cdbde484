#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "core/PlayerRecords.h"
#include "engine/data/Files.h"
#include "support/GameProcess.h"
#include "support/ScriptSteps.h"

namespace {

using namespace e2e;

constexpr auto At = &Steps::At;

// A drag with the mouse: press, ten moves (a sixth of a second) towards the end point, release;
// then a tap on an empty spot closes the unit info panel that the press opened.
void DragUnit(Steps& s, int x0, int y0, int x1, int y1) {
  s.Drag(x0, y0, x1, y1).Do("down 700 660", 10).Do("up 700 660");
}

// Chapter 1 continued with the hero, the young dragon and the heavy guard in the hand, in the
// first battle room (seed 7 draws its map and enemies).
class DragRun : public ::testing::Test {
 protected:
  void SetUp() override {
    std::filesystem::remove_all(data);
    Steps start;
    start.Press("章节1").PickHero().Do("wait Room0_0").Do("quit");
    std::ofstream(script) << start.text();
    GameRun first = RunGame("--headless --frames 3000 --seed 7 --script " + script + " --data-dir " + data, "", true);
    ASSERT_EQ(first.code, 0) << first.out;
    PlayerLevelData run;
    ASSERT_EQ(engine::Files::LoadJsonFile(RunPath(), run), engine::LoadResult::Ok) << first.out;
    run.PlayerCardList = {run.PlayerHeroID, 14, 6};
    ASSERT_TRUE(engine::Files::SaveJsonFile(RunPath(), run));
    std::filesystem::remove_all(saved);
    std::filesystem::copy(data, saved, std::filesystem::copy_options::recursive);
  }
  void TearDown() override {
    for (const std::string& dir : {data, saved}) std::filesystem::remove_all(dir);
    std::filesystem::remove(script);
  }
  // Into the room; the three cards go onto the field, the rightmost first (the hand closes up after
  // each): the guard in front, the hero and the dragon behind.
  static Steps IntoTheRoom() {
    Steps s;
    s.Press("章节1").Press("继续").Press("Room0_0");
    s.PlaceCard(675, 431, 346, 300);
    s.PlaceCard(595, 446, 287);
    s.PlaceCard(515, 372, 316);
    return s;
  }
  GameRun Play(const Steps& s, const std::string& env = "", const std::string& extra = "--headless") {
    std::filesystem::remove_all(data);
    std::filesystem::copy(saved, data, std::filesystem::copy_options::recursive);
    std::ofstream(script) << s.text();
    return RunGame(extra + " --frames 20000 --seed 7 --script " + script + " --data-dir " + data, env, true);
  }
  std::string RunPath() const { return data + "/storyLevelGameSave/Chapter1_Save.json"; }

  const std::string data = TempPath("data_drag_run");
  const std::string saved = TempPath("data_drag_saved");
  const std::string script = TempPath("drag_run.txt");
};

}  // namespace

// The guard moves to a free tile, the hero and the dragon trade places, the guard goes back into the
// hand and from there onto the field again, and the fight is won. The same seed and script give
// the same log.
TEST_F(DragRun, PlacedUnitsMoveSwapGoBackToTheHandAndTheFightIsWon) {
  Steps s = IntoTheRoom();
  DragUnit(s, 431, 346, 480, 410);
  DragUnit(s, 446, 287, 372, 316);
  DragUnit(s, 495, 352, 495, 660);  // the guard where it now stands, down into the hand
  s.PlaceCard(515, 560, 350);
  s.Do("click Button", 20);
  for (int i = 0; i < 4; ++i) s.Do("wait 继续|Room1_0").Do("click 继续", 0);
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
  PlayerLevelData run;
  ASSERT_EQ(engine::Files::LoadJsonFile(RunPath(), run), engine::LoadResult::Ok);
  EXPECT_EQ(run.PlayerCardList, (std::vector<int>{run.PlayerHeroID, 14, 6}));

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
    Steps s = IntoTheRoom();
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
