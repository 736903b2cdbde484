#pragma once

namespace engine {
class World;
}

namespace tilemap {

// The package's demonstration: a unit that walks to the clicked tile within its range, with its
// area outlined and its path previewed, under a camera the pointer drags.
inline constexpr const char* kExampleScene = "TilemapExample";

// The example's component types for templates, and its scene.
void RegisterExample(engine::World& world);
void BuildExampleScene();

}  // namespace tilemap
