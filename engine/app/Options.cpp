/*
 * Turns the command line into an AppOptions value. ParseOptions walks the arguments once from left
 * to right and gives up at the first one it cannot accept, so a caller gets either a complete set
 * or nullopt with a reason. Repeated options overwrite, so the last one wins.
 */
#include "engine/app/Options.h"

#include <charconv>
#include <cstring>

namespace engine {

const char* UsageText() {
  return "usage: ferngate [--headless] [--scene NAME] [--seed N] [--frames N] [--script FILE]\n"
         "                [--screenshot FILE] [--data-dir DIR] [--content DIR]\n";
}

template <class T>
static bool ParseNumber(const char* s, T& out) {
  const char* end = s + std::strlen(s);
  auto [p, ec] = std::from_chars(s, end, out);
  // The whole text must be consumed: "12x" stops at 'x' and fails, as does an empty string.
  return ec == std::errc() && p == end;
}

std::optional<AppOptions> ParseOptions(int argc, const char* const* argv, std::string* error) {
  AppOptions o;
  auto fail = [&](const std::string& why) -> std::optional<AppOptions> {
    if (error) *error = why;
    return std::nullopt;
  };
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    auto value = [&](const char* name) -> const char* {
      if (i + 1 >= argc) return nullptr;
      (void)name;
      // Advances the loop's own index, so the value is not read as an option next: "--scene
      // --headless" makes "--headless" the scene name.
      return argv[++i];
    };
    if (a == "--headless") {
      o.headless = true;
    } else if (a == "--help" || a == "-h") {
      o.help = true;
    } else if (a == "--scene" || a == "--script" || a == "--screenshot" || a == "--data-dir" || a == "--content" ||
               a == "--seed" || a == "--frames") {
      const char* v = value(a.c_str());
      if (!v) return fail(a + " needs a value");
      if (a == "--scene") o.scene = v;
      if (a == "--script") o.script = v;
      if (a == "--screenshot") o.screenshot = v;
      if (a == "--data-dir") o.dataDir = v;
      if (a == "--content") o.contentDir = v;
      if (a == "--seed") {
        if (!ParseNumber(v, o.seed)) return fail(std::string("--seed needs a whole number, not '") + v + "'");
        o.seedGiven = true;
      }
      if (a == "--frames") {
        // Negatives are refused, so -1 can only mean that no frame count was given.
        if (!ParseNumber(v, o.frames) || o.frames < 0)
          return fail(std::string("--frames needs a whole number, not '") + v + "'");
      }
    } else {
      return fail("unknown option '" + a + "'");
    }
  }
  return o;
}

}  // namespace engine
