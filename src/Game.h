#pragma once

namespace engine {
class World;
}

// Registers every game scene and component type with the world before the first frame.
void RegisterGame(engine::World& world);
