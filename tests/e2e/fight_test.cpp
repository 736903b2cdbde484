#include <gtest/gtest.h>

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "support/GameProcess.h"

namespace {

using e2e::CountPixels;
using e2e::GameRun;
using e2e::TempPath;

std::string WriteScript(const std::string& name, const std::string& text) {
  std::string path = TempPath(name);
  std::ofstream(path) << text;
  return path;
}

// The test scene's start button is the object named "Button" under the battle screen's start button.
const char* kPressStart = "30 click Button\n";

// Drags the hand's middle card, then the first of the two left, then the last one, onto three free
// friendly tiles (screen points of the tile centres under the battle camera). The hand centres its
// cards, so the card to take moves as the hand shrinks.
const char* kDragThreeCards =
    "20 move 515 600\n21 down 515 600\n23 move 505 570\n25 move 470 460\n27 move 431 346\n29 move 431 346\n"
    "30 up 431 346\n"
    "40 move 435 600\n41 down 435 600\n43 move 440 570\n45 move 445 420\n47 move 446 287\n49 move 446 287\n"
    "50 up 446 287\n"
    "60 move 515 600\n61 down 515 600\n63 move 505 570\n65 move 420 420\n67 move 372 316\n69 move 372 316\n"
    "70 up 372 316\n";

GameRun Headless(const std::string& args) {
  return e2e::RunGame("--headless --scene Battle_Test " + args, "", true);
}

bool Settled(const std::string& out) {
  return out.find("使用房间默认胜利奖励设置") != std::string::npos ||
         out.find("使用房间默认失败奖励设置") != std::string::npos;
}

TEST(Fight, FixedLineupsFightToAnEndTheSameWayFromTheSameSeed) {
  std::string data = TempPath("fight_data");
  std::string script = WriteScript("fight_start.txt", kPressStart);
  const std::string args = "--frames 3600 --seed 11 --script " + script + " --data-dir " + data;
  GameRun first = Headless(args);
  ASSERT_EQ(first.code, 0) << first.out;
  EXPECT_TRUE(Settled(first.out)) << first.out;
  // The panel of the result opened: one side was left standing.
  EXPECT_TRUE(first.out.find("打开 Victory") != std::string::npos || first.out.find("打开 Lose") != std::string::npos)
      << first.out;
  std::filesystem::remove_all(data);
  GameRun second = Headless(args);
  EXPECT_EQ(second.out, first.out);
  std::filesystem::remove_all(data);
  std::filesystem::remove(script);
}

TEST(Fight, ThreeCardsDraggedFromTheHandJoinTheFightAndTheWinIsSettledByTheRoom) {
  std::string data = TempPath("drag_data");
  // The panel's "继续" is pressed whenever the fight ends; in the room editor's test battle it
  // leads back to the room editor, whose "测试战斗" starts the same battle again.
  std::string script = WriteScript("drag.txt", std::string(kDragThreeCards) +
                                                   "100 click Button\n101 wait 继续\n101 click 继续\n102 wait 测试战斗\n"
                                                   "102 click 测试战斗\n");
  GameRun r = Headless("--frames 3600 --seed 5 --script " + script + " --data-dir " + data);
  ASSERT_EQ(r.code, 0) << r.out;
  // Seven against four: the player's side wins, and the room configuration's list for an
  // ordinary win (20 gold and a card pick) is what the panel gets: the gold as an item, the card
  // pick owed. The team table adds no bonus gold in a fresh run. In test mode the button pays
  // nothing.
  EXPECT_NE(r.out.find("使用房间默认胜利奖励设置"), std::string::npos) << r.out;
  const std::size_t panel = r.out.find("Victory 奖励: 金币 20\n");
  ASSERT_NE(panel, std::string::npos) << r.out;
  EXPECT_EQ(r.out.find("获得卡牌: "), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("沼泽史莱姆 MHP", panel), std::string::npos) << "the test battle again\n" << r.out;
  std::filesystem::remove_all(data);

  // Before the start the hand is empty: all three cards became units.
  std::string shot = TempPath("drag.png");
  GameRun w = e2e::RunGame("--scene Battle_Test --frames 90 --seed 5 --script " + script + " --screenshot " + shot +
                               " --data-dir " + data,
                           "SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy", true);
  ASSERT_EQ(w.code, 0) << w.out;
  SDL_Surface* img = e2e::LoadScreenshot(shot);
  ASSERT_NE(img, nullptr);
  // Card faces are light frames on a dark band; none is left along the bottom.
  const int total = 200 * 480;
  const int light = CountPixels(img, 280, 760, 500, 700, [](int r, int g, int b) { return r > 200 && g > 200 && b > 200; });
  SDL_FreeSurface(img);
  EXPECT_LT(light, total / 200);
  std::filesystem::remove(shot);
  std::filesystem::remove_all(data);
  std::filesystem::remove(script);
}

TEST(Fight, TheWindowedFightShowsUnitsWithTheirBarsAndNoHand) {
  std::string data = TempPath("shot_data");
  std::string shot = TempPath("fight.png");
  std::string script = WriteScript("shot_start.txt", kPressStart);
  GameRun r = e2e::RunGame("--scene Battle_Test --frames 360 --seed 11 --script " + script + " --screenshot " + shot +
                               " --data-dir " + data,
                           "SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy", true);
  ASSERT_EQ(r.code, 0) << r.out;
  SDL_Surface* img = e2e::LoadScreenshot(shot);
  ASSERT_NE(img, nullptr);
  // Friendly bars are green, the enemy's red-orange; both stand on the field.
  const int green = CountPixels(img, 160, 1120, 120, 520, [](int r, int g, int b) { return g > 170 && r < 120 && b < 120; });
  // The start button (orange, bottom right) is gone in the fight.
  const int start = CountPixels(img, 1050, 1240, 600, 680,
                                [](int r, int g, int b) { return r > 200 && g > 100 && g < 170 && b < 80; });
  SDL_FreeSurface(img);
  EXPECT_GT(green, 200);
  EXPECT_LT(start, 100);
  std::filesystem::remove(shot);
  std::filesystem::remove_all(data);
  std::filesystem::remove(script);
}

}  // namespace
