#include "engine/physics/PhysicsRegistry.h"

#include "engine/data/Template.h"
#include "engine/physics/Collider.h"

namespace engine {

void RegisterPhysicsComponents() {
  ComponentRegistry::Register<BoxCollider>("BoxCollider");
  ComponentRegistry::Register<SphereCollider>("SphereCollider");
}

}  // namespace engine
