#pragma once
#include <string>

namespace engine {
class World;
}

// Registers every game scene and component type with the world before the first frame.
void RegisterGame(engine::World& world);

// What keeps the game from starting with the current content folder, for the player to read;
// empty when it can start.
std::string ContentStartProblem();
