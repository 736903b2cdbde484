#pragma once

namespace engine {

// Registers the collider types that templates may name: BoxCollider, SphereCollider. Registering
// again replaces the entries with the same ones.
void RegisterPhysicsComponents();

}  // namespace engine
