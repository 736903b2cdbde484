#pragma once
#include <string>

namespace engine {
class World;
}

// Registers every game scene and component type with the world before the first frame.
void RegisterGame(engine::World& world);
// Every component type the templates may name, the engine's included, and the scenes that come
// with them; what checks content must read templates as the game does.
void RegisterGameTypes(engine::World& world);

// What keeps the game from starting with the current content folder, for the player to read;
// empty when it can start.
std::string ContentStartProblem();
