#pragma once
#include <cstdint>
#include <optional>
#include <string>

namespace engine {

// Command line of the game executable; every option works windowed and headless.
struct AppOptions {
  bool headless = false;
  std::string scene;             // --scene NAME (default: the game's first scene)
  std::uint32_t seed = 0;        // --seed N
  bool seedGiven = false;
  std::int64_t frames = -1;      // --frames N; -1 runs until quit
  std::string script;            // --script FILE
  std::string screenshot;        // --screenshot FILE (written after the last frame)
  std::string dataDir;           // --data-dir DIR
  std::string contentDir;        // --content DIR
  bool help = false;
};

// Parses argv; nullopt with a message in `error` for an unknown option or a bad value.
std::optional<AppOptions> ParseOptions(int argc, const char* const* argv, std::string* error);
const char* UsageText();

}  // namespace engine
