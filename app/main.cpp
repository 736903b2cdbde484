#include "Game.h"
#include "engine/app/Application.h"

int main(int argc, char** argv) {
  engine::GameHooks hooks;
  hooks.title = "Ferngate";
  hooks.firstScene = "Title";
  hooks.setup = [](engine::World& world, const engine::AppOptions&) { RegisterGame(world); };
  return engine::RunApplication(argc, argv, hooks);
}
