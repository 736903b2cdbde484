/*
 * Starts the built game as a separate process and judges it by its exit code, its output and the
 * files it leaves. A normal run ends with 0, a bad command line or input script with 2, and
 * unusable content with 1. The headless tests compare text, while the windowed one reads pixels
 * from a screenshot drawn without a real display.
 */
#include <gtest/gtest.h>

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include "support/GameProcess.h"

namespace {

using e2e::RunGame;
using e2e::TempPath;
using RunResult = e2e::GameRun;

// Both runs use the same data folder, so the second also meets whatever the first one saved and
// still has to print the same text.
TEST(App, HeadlessRunIsRepeatableFromASeed) {
  std::string data = TempPath("data");
  RunResult a = RunGame("--headless --frames 120 --seed 7 --data-dir " + data);
  RunResult b = RunGame("--headless --frames 120 --seed 7 --data-dir " + data);
  EXPECT_EQ(a.code, 0);
  EXPECT_NE(a.out.find("120 frames"), std::string::npos) << a.out;
  EXPECT_EQ(a.out, b.out);
  std::filesystem::remove_all(data);
}

// An unknown scene, a frame count that is no number and an unknown option share one exit code.
TEST(App, BadCommandLinesFailWithAReason) {
  EXPECT_EQ(RunGame("--headless --scene NoSuchScene --frames 1").code, 2);
  EXPECT_EQ(RunGame("--frames many").code, 2);
  EXPECT_EQ(RunGame("--bogus").code, 2);
}

TEST(App, WithoutADisplayTheWindowedModeNamesHeadless) {
  // Removing these variables keeps a developer's own display or driver setting from letting the
  // window open. The error stream is joined to the output because popen reads only the latter.
  std::string cmd = std::string("env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER ") + FERNGATE_BINARY +
                    " --frames 1 2>&1";
  FILE* p = popen(cmd.c_str(), "r");
  ASSERT_TRUE(p);
  std::string out;
  std::array<char, 512> buf;
  while (fgets(buf.data(), buf.size(), p)) out += buf.data();
  // pclose returns a wait status, from which the exit code still has to be extracted.
  int status = pclose(p);
  EXPECT_NE(WEXITSTATUS(status), 0);
  EXPECT_NE(out.find("--headless"), std::string::npos) << out;
}

TEST(App, WindowedScreenshotShowsText) {
  std::string shot = TempPath("shot.png");
  RunResult r = RunGame("--frames 3 --screenshot " + shot + " --data-dir " + TempPath("data2"),
                  "SDL_VIDEODRIVER=offscreen");
  ASSERT_EQ(r.code, 0) << r.out;
  SDL_Surface* img = e2e::LoadScreenshot(shot);
  ASSERT_NE(img, nullptr);
  ASSERT_EQ(img->w, 1280);
  ASSERT_EQ(img->h, 720);
  // The title's Chinese subtitle sits around y 270..306 in the middle; count lit pixels there.
  int lit = 0, total = 0;
  for (int y = 270; y < 306; ++y)
    for (int x = 520; x < 760; ++x) {
      // The pitch is in bytes and may include padding, so it is divided by the four bytes of a
      // pixel to step from row to row.
      Uint32 px = static_cast<Uint32*>(img->pixels)[y * (img->pitch / 4) + x];
      // Green alone stands for brightness, which is enough for light text on a dark ground.
      int g = (px >> 8) & 0xff;
      ++total;
      if (g > 128) ++lit;
    }
  SDL_FreeSurface(img);
  // The region is 240 by 36, or 8640 pixels, so the lit ones must number more than 172 and fewer
  // than 4320.
  EXPECT_GT(lit, total / 50) << "too few text pixels";
  EXPECT_LT(lit, total / 2) << "region is not text on a dark background";
  std::filesystem::remove(shot);
  std::filesystem::remove_all(TempPath("data2"));
}

// Content that cannot make a game stops the start with what is wrong, before anything is written.
TEST(App, BrokenContentStopsTheStartWithTheReason) {
  namespace fs = std::filesystem;
  const fs::path content = fs::path(FERNGATE_SOURCE_DIR) / "content";
  struct Case {
    const char* name;
    std::function<void(const fs::path&)> spoil;  // on a copy of the content; none: the folder is not made
    const char* expected;
  };
  // Builds a spoiler for one file. Cutting it to half its size leaves JSON that ends in the
  // middle, so the file exists but cannot be parsed.
  auto truncate = [](const char* file) {
    return [file](const fs::path& dir) {
      const fs::path path = dir / file;
      fs::resize_file(path, fs::file_size(path) / 2);
    };
  };
  const Case cases[] = {
      {"missing folder", nullptr, "does not exist"},
      {"empty folder", [](const fs::path& dir) { for (const auto& e : fs::directory_iterator(dir)) fs::remove_all(e.path()); },
       "is empty"},
      {"truncated unit library", truncate("libraries/FigureLibConfig.json"),
       "libraries/FigureLibConfig.json: missing or cannot be read"},
      {"truncated root file", truncate("GameRoot.json"), "GameRoot.json: missing or cannot be read"},
      {"no battlefield", [](const fs::path& dir) { fs::remove(dir / "maps/Battlefield.json"); }, "no battlefield"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const fs::path dir = TempPath("content");
    const std::string data = TempPath("data_content");
    // The cases share one path, so it is cleared first; for the case without a spoiler this is
    // what makes the folder absent.
    fs::remove_all(dir);
    if (c.spoil) {
      // The damage is done to a copy, so the content in the source tree stays as it is for other
      // tests.
      fs::copy(content, dir, fs::copy_options::recursive);
      c.spoil(dir);
    }
    RunResult r = e2e::RunGame("--headless --frames 30 --scene Battle_Test --content " + dir.string() + " --data-dir " + data,
                               "", true);
    EXPECT_EQ(r.code, 1) << r.out;
    EXPECT_NE(r.out.find("the game content cannot be used"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find(c.expected), std::string::npos) << r.out;
    EXPECT_EQ(r.out.find("frames, seed"), std::string::npos) << "no frame ran\n" << r.out;
    // The start has to fail before the save folder is made, so a broken installation leaves no
    // half-made save data behind.
    EXPECT_FALSE(fs::exists(data + "/GameData")) << "nothing written";
    fs::remove_all(dir);
    fs::remove_all(data);
  }
}

// A script the game cannot follow is refused before the first frame, with the line at fault.
TEST(App, ABadInputScriptIsRefusedWithItsLine) {
  const std::string folder = TempPath("script_folder");
  const std::string trailing = TempPath("script_trailing.txt");
  std::filesystem::create_directories(folder);
  {
    // The inner scope closes the stream, so the text is on disk before the game opens it.
    std::ofstream out(trailing);
    out << "5 move 10 20\n10 key Return press now\n";
  }
  // A folder is a path that exists but holds no script, and it must get its own message.
  const struct {
    std::string path, expected;
  } cases[] = {{folder, "is a folder"}, {trailing, "line 2: unexpected 'now'"}};
  for (const auto& c : cases) {
    RunResult r = e2e::RunGame("--headless --frames 20 --script " + c.path, "", true);
    EXPECT_EQ(r.code, 2) << r.out;
    EXPECT_NE(r.out.find(c.expected), std::string::npos) << r.out;
    EXPECT_EQ(r.out.find("frames, seed"), std::string::npos) << r.out;
  }
  std::filesystem::remove_all(folder);
  std::filesystem::remove(trailing);
}

}  // namespace
