#pragma once
// Runs the game executable as a player would, for the end-to-end tests.
#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <string>

namespace e2e {

struct GameRun {
  int code = -1;
  std::string out;  // stdout, and the log when asked for
};

// `env` is prepended to the command line (e.g. "SDL_VIDEODRIVER=offscreen").
inline GameRun RunGame(const std::string& args, const std::string& env = "", bool withLog = false) {
  std::string cmd = env + " " + FERNGATE_BINARY + " " + args + (withLog ? " 2>&1" : " 2>/dev/null");
  GameRun r;
  FILE* p = popen(cmd.c_str(), "r");
  if (!p) return r;
  std::array<char, 512> buf;
  while (fgets(buf.data(), buf.size(), p)) r.out += buf.data();
  int status = pclose(p);
  r.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return r;
}

// A path under the temp folder that no other test process uses.
inline std::string TempPath(const std::string& name) {
  return (std::filesystem::temp_directory_path() / ("ferngate_e2e_" + std::to_string(getpid()) + "_" + name)).string();
}

// A screenshot as ARGB8888 pixels (free it with SDL_FreeSurface); null when unreadable.
inline SDL_Surface* LoadScreenshot(const std::string& path) {
  SDL_Surface* raw = IMG_Load(path.c_str());
  if (!raw) return nullptr;
  SDL_Surface* img = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_ARGB8888, 0);
  SDL_FreeSurface(raw);
  return img;
}

// Pixels of the rectangle whose colour passes the test.
template <class Test>
int CountPixels(SDL_Surface* img, int x0, int x1, int y0, int y1, Test test) {
  int n = 0;
  for (int y = y0; y < y1; ++y)
    for (int x = x0; x < x1; ++x) {
      Uint32 px = static_cast<Uint32*>(img->pixels)[y * (img->pitch / 4) + x];
      if (test(static_cast<int>((px >> 16) & 0xff), static_cast<int>((px >> 8) & 0xff), static_cast<int>(px & 0xff))) ++n;
    }
  return n;
}

}  // namespace e2e
