#pragma once
#include <string>
#include <vector>

#include "core/Enums.h"
#include "core/GameColor.h"
#include "core/ValueRecords.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"

class Figure;
class IFlyStrings;

// Small pieces shared by the attacker's and the defender's halves of a hit.
namespace combat {

inline const GameColor kWhite{1.f, 1.f, 1.f, 1.f};
inline const GameColor kGreen{0.f, 1.f, 0.f, 1.f};

// Effect ids that hits give or look for.
constexpr int kStunEffect = 80;
constexpr int kHitMarkerEffect = 129;
constexpr int kShieldEffect = 154;  // the temporary shield; its buff's power is what is left of it

// The battle's floating texts, or null outside a battle.
IFlyStrings* FlyStrings();

// A text floating the given height above the unit.
void FloatText(const Figure& unit, const std::string& text, float height, float size, GameColor color);
// A damage number of the type at the unit, size 1.
void FloatDamage(const Figure& unit, const std::string& text, DAMAGE_TYPE type);

// chance + luck > a roll from 0 to 99: the strict test of the attack procs.
bool StrictChance(const Figure& unit, float chance);

// The live units of the team within range tiles of the unit, the unit itself excluded. Held by Ref:
// a hit on one of them may end others before the caller reaches them.
std::vector<engine::Ref<Figure>> NearUnits(Figure& unit, int range, TEAM team);

// Alive for the rest of a hit: not destroyed and not dead.
bool Alive(const engine::Ref<Figure>& unit);

// Gives the effect through the unit's buff container; nothing without one.
void GiveEffect(Figure& unit, const SkillData& effect);

// An attribute's added value grew; the attribute is recomputed.
void AddAtk(Figure& unit, float amount);
void AddAspeedP(Figure& unit, float amount);
void AddMhp(Figure& unit, float amount);

}  // namespace combat
