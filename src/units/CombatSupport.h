#pragma once
#include <string>
#include <vector>

#include "core/Enums.h"
#include "core/GameColor.h"
#include "core/PriorityQueue.h"
#include "core/ValueRecords.h"
#include "units/HurtData.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"

class Figure;
class BattleContext;
class IFlyStrings;

// Small pieces shared by the attacker's and the defender's halves of a hit.
namespace combat {

inline const GameColor kWhite{1.f, 1.f, 1.f, 1.f};
inline const GameColor kGreen{0.f, 1.f, 0.f, 1.f};

// Effect ids that hits give or look for.
constexpr int kStunEffect = 80;
constexpr int kHitMarkerEffect = 129;
constexpr int kShieldEffect = 154;  // the temporary shield; its buff's power is what is left of it

// The floating texts of the unit's battle, or null outside a battle.
IFlyStrings* FlyStrings(const Figure& unit);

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

// The patterns every buff and skill object shares.

// A copy of a side's live list, in list order: removing picks from it never touches the battle's
// lists, so the win and loss judgement still counts the picked units.
std::vector<engine::Ref<Figure>> TeamCopy(const BattleContext* battle, TEAM team);
// "Up to n": ceil(min(n, size)) picks, none for zero or less.
int UpToPicks(float n, int size);
// "(int)n picks": min((int)n, size), none for zero or less.
int IntPicks(float n, int size);
// Random distinct picks taken out of the copy, in order of picking.
std::vector<engine::Ref<Figure>> RandomPicks(std::vector<engine::Ref<Figure>>& copy, int picks);
// The copy ordered by straight-line distance from the point: less takes the nearest first,
// greater the farthest; ties keep list order.
std::vector<engine::Ref<Figure>> ByDistance(const std::vector<engine::Ref<Figure>>& copy, engine::Vector3 from,
                                            PriorityQueueMode mode);
// The units of the team two tiles from the unit but not one (the symmetric difference of both sets).
std::vector<engine::Ref<Figure>> OuterRing(Figure& unit, TEAM team);

// How a behaviour's hit is dealt: the family fixes the kind, the dodge and the attacker.
enum class HitFamily {
  Strike,    // weapons and bodies: SKILL, dodgeable, the owner attacks
  Spell,     // MAGIC, dodgeable, the owner attacks
  OverTime,  // damage over time on the holder: STATE, undodgeable, no attacker
  Stun,      // the stun's own damage: NORMAL, undodgeable, no attacker
};
HurtData MakeHit(HitFamily family, float power, DAMAGE_TYPE type, Figure* owner, Figure& victim);
// F: 1 + the owner's current DMG_ADD / 100.
float DamageFactor(const Figure& owner);
// Where bullets leave and aim in the unit's battle, above a unit's feet.
engine::Vector3 BulletOffset(const Figure& unit);

// arg1 of a slot of the side's team effect table; 0 outside a battle.
float TeamSlot(const BattleContext* battle, TEAM team, int slot);
// The unit's HP bar in the colours of its side.
void PaintSide(Figure& unit);
// The side facing the unit.
TEAM OtherTeam(TEAM team);

// An effect of the template at the point; nothing for an empty template.
void EffectAt(BattleContext* battle, const std::string& templ, engine::Vector3 at);
// The game root's effect of that name at the point; nothing when the entry is missing or empty.
void NamedEffectAt(BattleContext* battle, const std::string& name, engine::Vector3 at);
// Plays the clip; nothing for an empty one.
void Sound(BattleContext* battle, const std::string& clip);

}  // namespace combat
