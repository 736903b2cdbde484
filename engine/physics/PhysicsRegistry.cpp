/*
 * Enters the box and sphere colliders and the 2D box in ComponentRegistry, each under its own
 * class name.
 */
#include "engine/physics/PhysicsRegistry.h"

#include "engine/data/Template.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collider2D.h"

namespace engine {

void RegisterPhysicsComponents() {
  ComponentRegistry::Register<BoxCollider>("BoxCollider");
  ComponentRegistry::Register<SphereCollider>("SphereCollider");
  ComponentRegistry::Register<BoxCollider2D>("BoxCollider2D");
}

}  // namespace engine
