/*
 * Enters 2D colliders in the Physics2D list for their lifetime, ends their contacts on disable,
 * and works out a box's world rectangle afresh on each call.
 */
#include "engine/physics/Collider2D.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsSystem.h"

namespace engine {

Collider2D::Collider2D() { Physics2D::Register(this); }
Collider2D::~Collider2D() { Physics2D::Unregister(this); }

bool Collider2D::live() const {
  return enabled() && !destroyRequested() && gameObject() && PhysicsSystem::ActiveChain(gameObject());
}

void Collider2D::OnDisable() {
  if (PhysicsSystem* s = PhysicsSystem::Current()) s->ColliderGone(this);
}

Rect2D BoxCollider2D::rect() const {
  const Transform* t = transform();
  Vector3 s = t->lossyScale();
  Vector2 scale{std::fabs(s.x), std::fabs(s.y)};
  Vector3 p = t->position();
  // The offset follows the sign of the scale but the half size does not: scale -2, offset 1 and
  // size 3 move the centre by -2 and give a half extent of 3.
  Vector2 c{p.x + offset.x * s.x, p.y + offset.y * s.y};
  Vector2 half{std::fabs(size.x) * scale.x * 0.5f, std::fabs(size.y) * scale.y * 0.5f};
  return {c - half, c + half};
}

}  // namespace engine
