#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "core/PlayerRecords.h"
#include "engine/data/Files.h"
#include "support/ChapterOneRun.h"
#include "support/GameProcess.h"
#include "support/ScriptSteps.h"

namespace {

using namespace e2e;

constexpr int kPotion = 15;  // 全能药剂: +50 MHP, +5 ATK on a friend
// The consumables bar's first button, and the point below the guard's tile where the ray (60 pixels
// above the pointer) meets its body (reference screen, origin top left).
constexpr int kButtonX = 48, kButtonY = 42;
constexpr int kGuardX = 431, kGuardY = 381;

// Chapter 1 continued (seed 7) with the hero, the young dragon and the heavy guard in the hand and two
// of one potion in the bag; in the first battle room the three cards go onto the field, the guard in
// front, the hero and the dragon behind.
class ArticlesRun : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(StartChapterOneRun(data, script, [](PlayerLevelData& run) {
      run.PlayerConsumablesList = {{static_cast<float>(kPotion), 2.f}};
    }));
  }
  void TearDown() override {
    std::filesystem::remove_all(data);
    std::filesystem::remove(script);
  }
  GameRun Play(const Steps& s, const std::string& env = "", const std::string& mode = "--headless") {
    std::ofstream(script) << s.text();
    return RunGame(mode + " --scene ChapterSelect --frames 20000 --seed 7 --script " + script + " --data-dir " + data, env, true);
  }

  const std::string data = TempPath("data_articles_run");
  const std::string script = TempPath("articles_run.txt");
};

}  // namespace

// The potion dragged onto the guard raises its pass; the second of the kind dragged onto it again is
// refused with the tip and stays in the bag, which the run save shows after the won fight.
TEST_F(ArticlesRun, APotionDraggedOntoAFriendActsOnceAndTheSecondOfItsKindStays) {
  Steps s = IntoTheFirstRoom();
  s.Drag(kButtonX, kButtonY, kGuardX, kGuardY).Do("move 700 660", 20);
  s.Drag(kButtonX, kButtonY, kGuardX, kGuardY).Do("move 700 660", 20);
  // The fight, its panel (the relic and consumable offers skipped) and the card offer; the next map
  // visit saves the run.
  s.Do("click Button", 20).Press("继续").Press("SkipBtn").Press("SkipBtn");
  s.Do("wait OfferCard0|Room1_0").Do("click OfferCard0", 5).Do("click EnterBtn");
  s.Do("wait Room1_0").Do("quit");

  const GameRun r = Play(s);
  ASSERT_EQ(r.code, 0) << r.out;
  const std::size_t used = r.out.find("使用道具成功");
  ASSERT_NE(used, std::string::npos) << r.out;
  const std::size_t tip = r.out.find("同一种药水只能对同一个单位生效一次哦", used);
  ASSERT_NE(tip, std::string::npos) << r.out;
  EXPECT_EQ(r.out.find("使用道具成功", used + 1), std::string::npos) << "the second one is not used";
  const std::size_t won = r.out.find("打开 Victory", tip);
  ASSERT_NE(won, std::string::npos) << r.out;
  // The guard's pass before the use and the one after: +50 MHP and +5 ATK.
  const auto pass = [&](std::size_t from, std::size_t to) {
    const std::size_t at = r.out.rfind("重甲卫士 MHP ", to);
    EXPECT_NE(at, std::string::npos);
    EXPECT_GT(at, from);
    float mhp = 0.f, atk = 0.f;
    std::sscanf(r.out.c_str() + at, "重甲卫士 MHP %f ATK %f", &mhp, &atk);
    return std::pair{mhp, atk};
  };
  const auto before = pass(0, used);
  const auto after = pass(used, tip);
  EXPECT_EQ(after.first, before.first + 50.f);
  EXPECT_EQ(after.second, before.second + 5.f);

  PlayerLevelData run;
  ASSERT_EQ(engine::Files::LoadJsonFile(ChapterOneSave(data), run), engine::LoadResult::Ok);
  EXPECT_EQ(run.PlayerConsumablesList, (std::vector<engine::Vector2>{{static_cast<float>(kPotion), 1.f}})) << r.out;
}

// The windowed game mid-drag: the bar's button with its "x2" badge, the curved gold arrow from it to
// the pointer, and the guard under the ray highlighted.
TEST_F(ArticlesRun, MidDragTheArrowRunsFromTheButtonToThePointer) {
  const std::string shot = TempPath("articles_drag.png");
  Steps s = IntoTheFirstRoom();
  s.Do("move " + Steps::At(kButtonX, kButtonY), 30).Do("down " + Steps::At(kButtonX, kButtonY));
  for (int i = 1; i <= 10; ++i)
    s.Do("move " + Steps::At(kButtonX + (kGuardX - kButtonX) * i / 10, kButtonY + (kGuardY - kButtonY) * i / 10));
  s.Do("quit", 3);
  const GameRun r = Play(s, "SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy", "--screenshot " + shot);
  ASSERT_EQ(r.code, 0) << r.out;
  SDL_Surface* img = LoadScreenshot(shot);
  ASSERT_NE(img, nullptr);
  // Two of the curve's gold pieces: it bows out to the left of the straight line and below the
  // pointer before it turns up to it (the pieces' places follow from the button and the pointer).
  const auto gold = [&](int x, int y) {
    return CountPixels(img, x - 20, x + 20, y - 20, y + 20,
                       [](int red, int green, int blue) { return red > 230 && green > 190 && green < 230 && blue < 110; });
  };
  EXPECT_GT(gold(106, 332), 60);
  EXPECT_GT(gold(254, 356), 60);
  EXPECT_GT(gold(431, 321), 60) << "the head, 60 pixels above the pointer";
  SDL_FreeSurface(img);
  std::filesystem::remove(shot);
}
