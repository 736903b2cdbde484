/*
 * Makes and destroys game objects for the rest of the program. Every Spawn overload ends in one of
 * two helpers, FromName for a template name or FromObject for copying a live object, and passes an
 * empty optional for what its caller did not give. Both Despawn overloads end in the delayed one.
 */
#include "tilemap/Spawner.h"

#include <optional>

#include "engine/core/World.h"
#include "engine/data/Template.h"

namespace tilemap {

using engine::GameObject;
using engine::Quaternion;
using engine::Transform;
using engine::Vector3;

namespace {

// An empty optional means "not given", which differs from a zero position or an identity rotation.
// The empty name is turned away here, before the engine is asked.
GameObject* FromName(std::string_view name, Transform* parent, std::optional<Vector3> position,
                     std::optional<Quaternion> rotation) {
  if (name.empty()) return nullptr;
  return engine::Instantiate(name, parent, position, rotation);  // logs an unknown name
}

GameObject* FromObject(GameObject* original, Transform* parent, std::optional<Vector3> position,
                       std::optional<Quaternion> rotation) {
  // An object already marked for destruction counts as gone, even though its pointer still works.
  if (!original || original->destroyRequested()) return nullptr;
  GameObject* copy = engine::Instantiate(original, parent);
  if (!copy) return nullptr;
  // Set after parenting and as a world value, so the parent does not shift it: with a parent at
  // (10,0,0) and position (1,0,0) the copy stands at world x = 1, not 11.
  if (position) copy->transform()->SetPosition(*position);
  if (rotation) copy->transform()->SetRotation(*rotation);
  return copy;
}

}  // namespace

GameObject* Spawner::Spawn(std::string_view templateName) { return FromName(templateName, nullptr, {}, {}); }
GameObject* Spawner::Spawn(std::string_view templateName, Transform* parent) {
  return FromName(templateName, parent, {}, {});
}
GameObject* Spawner::Spawn(std::string_view templateName, Vector3 position, Quaternion rotation) {
  return FromName(templateName, nullptr, position, rotation);
}
GameObject* Spawner::Spawn(std::string_view templateName, Vector3 localPosition, Quaternion localRotation,
                           Transform* parent) {
  return FromName(templateName, parent, localPosition, localRotation);
}

GameObject* Spawner::Spawn(GameObject* original) { return FromObject(original, nullptr, {}, {}); }
GameObject* Spawner::Spawn(GameObject* original, Transform* parent) { return FromObject(original, parent, {}, {}); }
GameObject* Spawner::Spawn(GameObject* original, Vector3 position, Quaternion rotation) {
  return FromObject(original, nullptr, position, rotation);
}
GameObject* Spawner::Spawn(GameObject* original, Vector3 localPosition, Quaternion localRotation,
                           Transform* parent) {
  return FromObject(original, parent, localPosition, localRotation);
}

void Spawner::Despawn(engine::Object* object) { Despawn(object, 0.f); }
void Spawner::Despawn(engine::Object* object, float delay) {
  // A null object is ignored, so callers need no check of their own.
  if (object) engine::Destroy(object, delay);
}

}  // namespace tilemap
