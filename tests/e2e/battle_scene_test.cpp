#include <gtest/gtest.h>

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <string>

namespace {

struct GameRun {
  int code;
  std::string out;  // stdout and the log
};

GameRun RunGame(const std::string& args, const std::string& env = "") {
  std::string cmd = env + " " + FERNGATE_BINARY + " " + args + " 2>&1";
  GameRun r{-1, {}};
  FILE* p = popen(cmd.c_str(), "r");
  if (!p) return r;
  std::array<char, 512> buf;
  while (fgets(buf.data(), buf.size(), p)) r.out += buf.data();
  int status = pclose(p);
  r.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return r;
}

std::string TempPath(const std::string& name) {
  return (std::filesystem::temp_directory_path() / ("ferngate_battle_e2e_" + std::to_string(getpid()) + "_" + name))
      .string();
}

TEST(BattleScene, TestSceneStartsHeadlessAndOpensHeroSelection) {
  std::string data = TempPath("data");
  GameRun r = RunGame("--headless --scene Battle_Test --frames 30 --seed 3 --data-dir " + data);
  EXPECT_EQ(r.code, 0) << r.out;
  EXPECT_NE(r.out.find("scene Battle_Test, 30 frames"), std::string::npos) << r.out;
  // A new chapter run: hero selection is the first screen and nothing else opened.
  EXPECT_NE(r.out.find("打开 SelectHero"), std::string::npos) << r.out;
  EXPECT_EQ(r.out.find("打开 Map"), std::string::npos) << r.out;
  EXPECT_EQ(r.out.find("Can't find MapView"), std::string::npos) << r.out;
  EXPECT_TRUE(std::filesystem::exists(data + "/GameData/GlobalGameData.json"));
  std::filesystem::remove_all(data);
}

TEST(BattleScene, ChapterSceneStartsHeadless) {
  std::string data = TempPath("data_chapter");
  GameRun r = RunGame("--headless --scene Chapter1 --frames 10 --data-dir " + data);
  EXPECT_EQ(r.code, 0) << r.out;
  EXPECT_NE(r.out.find("打开 SelectHero"), std::string::npos) << r.out;
  std::filesystem::remove_all(data);
}

TEST(BattleScene, TestSceneStartsWindowedAndWritesItsScreenshot) {
  std::string data = TempPath("data_window");
  std::string shot = TempPath("battle.png");
  GameRun r = RunGame("--scene Battle_Test --frames 5 --screenshot " + shot + " --data-dir " + data,
                  "SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy");
  ASSERT_EQ(r.code, 0) << r.out;
  SDL_Surface* img = IMG_Load(shot.c_str());
  ASSERT_NE(img, nullptr);
  EXPECT_EQ(img->w, 1280);
  EXPECT_EQ(img->h, 720);
  SDL_FreeSurface(img);
  std::filesystem::remove(shot);
  std::filesystem::remove_all(data);
}

}  // namespace
