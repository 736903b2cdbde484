/*
 * Starts the game: keeps its own switch from the engine's argument list, then hands over the
 * title, first scene and callbacks and returns the engine's result.
 */
#include <cstring>
#include <vector>

#include "Game.h"
#include "engine/app/Application.h"
#include "units/BuffBase.h"

int main(int argc, char** argv) {
  // The game's own flags are taken out before the engine reads the rest.
  std::vector<char*> args;
  for (int i = 0; i < argc; ++i) {
    // The index test keeps argv[0], the program's name, whatever it says.
    if (i > 0 && std::strcmp(argv[i], "--log-buffs") == 0) BuffBase::LogBuffs = true;
    else args.push_back(argv[i]);
  }
  engine::GameHooks hooks;
  hooks.title = "Ferngate";
  hooks.firstScene = "Title";
  hooks.setup = [](engine::World& world, const engine::AppOptions&) { RegisterGame(world); };
  hooks.preflight = [](const engine::AppOptions&) { return ContentStartProblem(); };
  return engine::RunApplication(static_cast<int>(args.size()), args.data(), hooks);
}
