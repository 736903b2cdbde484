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

using e2e::GameRun;
using e2e::TempPath;

GameRun RunGame(const std::string& args, const std::string& env = "") { return e2e::RunGame(args, env, true); }

TEST(BattleScene, TestSceneStartsATestBattleInPreparation) {
  std::string data = TempPath("data");
  GameRun r = RunGame("--headless --scene Battle_Test --frames 30 --seed 3 --data-dir " + data);
  EXPECT_EQ(r.code, 0) << r.out;
  EXPECT_NE(r.out.find("scene Battle_Test, 30 frames"), std::string::npos) << r.out;
  // A test battle uses no run screens and no queue: nothing opens until the fight ends.
  EXPECT_EQ(r.out.find("打开 "), std::string::npos) << r.out;
  EXPECT_EQ(r.out.find("Can't find MapView"), std::string::npos) << r.out;
  EXPECT_TRUE(std::filesystem::exists(data + "/GameData/GlobalGameData.json"));
  std::filesystem::remove_all(data);
}

TEST(BattleScene, TheHallsRoomEditorLeadsToTheTestBattle) {
  std::string data = TempPath("data_title");
  std::string script = TempPath("title.txt");
  // The room editor opens once the hall guide is done.
  std::filesystem::create_directories(data + "/GameData");
  std::ofstream(data + "/GameData/GlobalGameData.json") << R"({"FirstEnterGameHall": true})";
  std::ofstream(script) << "10 click RoomEditorBtn\n20 click 测试战斗\n";
  GameRun r = RunGame("--headless --scene GameHall --frames 30 --seed 3 --script " + script + " --data-dir " + data);
  EXPECT_EQ(r.code, 0) << r.out;
  EXPECT_NE(r.out.find("scene Battle_Test, 30 frames"), std::string::npos) << r.out;
  std::filesystem::remove(script);
  std::filesystem::remove_all(data);
}

TEST(BattleScene, BackToTheEditorItsTestButtonStartsTheTestBattleAgain) {
  std::string data = TempPath("data_editor");
  std::string script = TempPath("editor.txt");
  std::ofstream(script) << "30 click ExitTestBtn\n40 click 测试战斗\n";
  const std::string args = "--headless --scene Battle_Test --seed 3 --script " + script + " --data-dir " + data;
  GameRun left = RunGame(args + " --frames 35");
  EXPECT_NE(left.out.find("scene RoomEditor, 35 frames"), std::string::npos) << left.out;
  GameRun back = RunGame(args + " --frames 50");
  EXPECT_NE(back.out.find("scene Battle_Test, 50 frames"), std::string::npos) << back.out;
  std::filesystem::remove(script);
  std::filesystem::remove_all(data);
}

TEST(BattleScene, ChapterSceneStartsHeadless) {
  std::string data = TempPath("data_chapter");
  GameRun r = RunGame("--headless --scene Chapter1 --frames 10 --data-dir " + data);
  EXPECT_EQ(r.code, 0) << r.out;
  EXPECT_NE(r.out.find("英雄选择: 4 位英雄"), std::string::npos) << r.out;
  std::filesystem::remove_all(data);
}

// Pixels of a half of the picture that are clearly blue (the friendly tiles) or red (the enemy's).
struct Tally {
  int blue = 0, red = 0, total = 0;
};
Tally Count(SDL_Surface* img, int x0, int x1) {
  Tally t;
  for (int y = 0; y < img->h; ++y)
    for (int x = x0; x < x1; ++x) {
      Uint32 px = static_cast<Uint32*>(img->pixels)[y * (img->pitch / 4) + x];
      int r = (px >> 16) & 0xff, g = (px >> 8) & 0xff, b = px & 0xff;
      ++t.total;
      if (b > 180 && r < 120) ++t.blue;
      // Low green too: the skin and gold of the units' art on the player's half are no enemy tile.
      if (r > 180 && g < 140 && b < 120) ++t.red;
    }
  return t;
}

TEST(BattleScene, TestSceneStartsWindowedAndShowsBothHalvesOfTheField) {
  std::string data = TempPath("data_window");
  std::string shot = TempPath("battle.png");
  GameRun r = RunGame("--scene Battle_Test --frames 5 --screenshot " + shot + " --data-dir " + data,
                  "SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy");
  ASSERT_EQ(r.code, 0) << r.out;
  SDL_Surface* img = e2e::LoadScreenshot(shot);
  ASSERT_NE(img, nullptr);
  ASSERT_EQ(img->w, 1280);
  ASSERT_EQ(img->h, 720);
  // The player's tiles on the left, the enemy's on the right, each a good part of its half.
  Tally left = Count(img, 0, 640), right = Count(img, 640, 1280);
  SDL_FreeSurface(img);
  EXPECT_GT(left.blue, left.total / 10);
  EXPECT_GT(right.red, right.total / 10);
  EXPECT_LT(left.red, left.total / 100);
  EXPECT_LT(right.blue, right.total / 100);
  std::filesystem::remove(shot);
  std::filesystem::remove_all(data);
}

}  // namespace
