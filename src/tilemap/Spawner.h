#pragma once
#include <string_view>

#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

namespace engine {
class GameObject;
class Object;
class Transform;
}  // namespace engine

namespace tilemap {

// Objects made from templates: a template name of content/templates/, or a live object to copy.
// None, and nothing made, for a missing template (an empty name, an unknown name, a null or
// destroyed object).
class Spawner {
 public:
  static engine::GameObject* Spawn(std::string_view templateName);
  static engine::GameObject* Spawn(std::string_view templateName, engine::Transform* parent);
  static engine::GameObject* Spawn(std::string_view templateName, engine::Vector3 position,
                                   engine::Quaternion rotation);
  // Made under parent; position and rotation are taken as world values.
  static engine::GameObject* Spawn(std::string_view templateName, engine::Vector3 localPosition,
                                   engine::Quaternion localRotation, engine::Transform* parent);

  static engine::GameObject* Spawn(engine::GameObject* original);
  static engine::GameObject* Spawn(engine::GameObject* original, engine::Transform* parent);
  static engine::GameObject* Spawn(engine::GameObject* original, engine::Vector3 position,
                                   engine::Quaternion rotation);
  static engine::GameObject* Spawn(engine::GameObject* original, engine::Vector3 localPosition,
                                   engine::Quaternion localRotation, engine::Transform* parent);

  static void Despawn(engine::Object* object);
  static void Despawn(engine::Object* object, float delay);
};

}  // namespace tilemap
