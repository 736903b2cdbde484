#pragma once

#include "core/Enums.h"
#include "engine/core/GameObject.h"
#include "engine/math/Vector3.h"

class Figure;

// What a bullet needs of the units it flies at and touches. Kept apart so the bullet itself does not
// depend on the unit's whole interface.
namespace bullet_targets {
// The unit on an object, or null.
Figure* UnitOn(engine::GameObject& go);
TEAM TeamOf(const Figure& unit);
engine::Vector3 PositionOf(const Figure& unit);
// Gone for aiming: dead, or its object hidden.
bool IsGone(const Figure& unit);
}  // namespace bullet_targets
