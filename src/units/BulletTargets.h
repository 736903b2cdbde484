#pragma once
#include <functional>
#include <string>

#include "core/Enums.h"
#include "engine/core/GameObject.h"
#include "engine/math/Vector3.h"
#include "units/HurtData.h"

class Figure;

// The unit's damage pipeline for bullet hits (Figure::Damage); a hit is dropped while none is plugged in.
struct BulletHits {
  static inline std::function<void(Figure& victim, HurtData hurt)> Damage;
};

// What a bullet needs of the units it flies at and touches. Kept apart so the bullet itself does not
// depend on the unit's whole interface.
namespace bullet_targets {
// The unit on an object, or null.
Figure* UnitOn(engine::GameObject& go);
TEAM TeamOf(const Figure& unit);
engine::Vector3 PositionOf(const Figure& unit);
// Gone for aiming: dead, or its object hidden.
bool IsGone(const Figure& unit);
// The unit takes the hit through its damage pipeline.
void Damage(Figure& unit, HurtData hurt);
// A pooled effect of a template at a point, through the battle.
void CreateEffect(const std::string& templ, engine::Vector3 position);
}  // namespace bullet_targets
