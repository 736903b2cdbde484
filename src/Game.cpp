#include "Game.h"

#include "engine/core/World.h"

void RegisterGame(engine::World& world) { (void)world; }
