#pragma once
#include <cstdint>
#include <map>
#include <memory>
#include <utility>

#include "engine/core/Ref.h"
#include "engine/core/World.h"

namespace engine {

class Collider;
class Collider2D;

// Finds trigger contacts each fixed step and reports them to every enabled component of both
// objects: Enter on the first step of an overlap, Stay on each later step, Exit on the first step
// without it. 3D colliders meet 3D colliders, 2D meet 2D; two colliders of one object never meet;
// at least one side must be a trigger. A collider that is disabled, deactivated or destroyed ends
// its contacts at once: Exit goes to each side that is still alive and active (never to an object
// that is inactive or being destroyed). A collider that becomes live meets what already overlaps it
// on the next step.
class PhysicsSystem : public System {
 public:
  PhysicsSystem();
  ~PhysicsSystem() override;
  PhysicsSystem(const PhysicsSystem&) = delete;
  PhysicsSystem& operator=(const PhysicsSystem&) = delete;

  static PhysicsSystem* Current();
  // The object and all its parents are active. Unlike activeInHierarchy this is already right
  // while a parent's deactivation is still being spread to its children.
  static bool ActiveChain(const GameObject* go);

  void AfterFixedUpdate() override;
  std::size_t contactCount() const { return contacts_.size(); }

  // Called by the colliders when they stop being live.
  void ColliderGone(Collider* c);
  void ColliderGone(Collider2D* c);

 private:
  using Key = std::pair<std::uint64_t, std::uint64_t>;
  struct Contact {
    Ref<Component> a, b;
    bool is2D = false;
    bool enteredA = false, enteredB = false;
    bool seen = false;
  };
  enum class Kind { Enter, Stay, Exit };

  // An overlap found this step; its contact is made only when it is new.
  struct Found {
    Key key;
    Component* a = nullptr;
    Component* b = nullptr;
    bool is2D = false;
  };
  // Lists every step fills, kept so a step allocates nothing once they have grown.
  struct Scratch;

  void Find3D(std::vector<Found>& out);
  void Find2D(std::vector<Found>& out);
  void Gone(Component* c);
  // Sends one callback to every enabled component of `self`'s object, about `other`.
  static void Send(Kind kind, bool is2D, Component* self, Component* other);
  static void SendExit(const Contact& c);

  std::map<Key, Contact> contacts_;
  std::unique_ptr<Scratch> scratch_;
  PhysicsSystem* previous_ = nullptr;
};

}  // namespace engine
