/*
 * Runs the example scene once in a window on SDL's offscreen driver with the pointer moved over a
 * tile, then counts gold and green pixels in the screenshot to tell that both the outline and the
 * path preview were drawn.
 */
#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "support/GameProcess.h"

namespace {

using e2e::GameRun;
using e2e::TempPath;

// Pixels of the outline's gold and of the path's green.
struct Lit {
  int gold = 0, green = 0;
};

Lit CountLit(SDL_Surface* img) {
  Lit lit;
  for (int y = 0; y < img->h; ++y)
    for (int x = 0; x < img->w; ++x) {
      // Assumes 32-bit pixels with red in bits 16 to 23; pitch is in bytes, so a quarter of it is
      // the row stride in pixels, padding included.
      const Uint32 px = static_cast<Uint32*>(img->pixels)[y * (img->pitch / 4) + x];
      const int r = (px >> 16) & 0xff, g = (px >> 8) & 0xff, b = px & 0xff;
      // No pixel counts twice: gold needs red above 200, green needs it below 140.
      if (r > 200 && g > 170 && b < 120) ++lit.gold;
      if (g > 180 && r < 140 && b < 140) ++lit.green;
    }
  return lit;
}

TEST(ExampleScene, WindowedTheOutlineAndThePathPreviewAreDrawn) {
  const std::string data = TempPath("data_example");
  const std::string shot = TempPath("example.png");
  const std::string script = TempPath("example_script.txt");
  // The pointer over a tile two steps to the right of the unit, which stands mid-field.
  std::ofstream(script) << "2 move 820 330\n";
  // No --headless here, as the test needs a rendered picture; the dummy audio driver spares it a
  // sound device.
  GameRun r = e2e::RunGame("--scene TilemapExample --frames 6 --script " + script + " --screenshot " + shot +
                               " --data-dir " + data,
                           "SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy", true);
  ASSERT_EQ(r.code, 0) << r.out;
  EXPECT_EQ(r.out.find("Can't find"), std::string::npos) << r.out;
  SDL_Surface* img = e2e::LoadScreenshot(shot);
  // Stops before CountLit would dereference a null surface.
  ASSERT_NE(img, nullptr);
  const Lit lit = CountLit(img);
  SDL_FreeSurface(img);
  EXPECT_GT(lit.gold, 1500) << "no outline";
  EXPECT_GT(lit.green, 200) << "no path preview";
  std::filesystem::remove(shot);
  std::filesystem::remove(script);
  std::filesystem::remove_all(data);
}

}  // namespace
