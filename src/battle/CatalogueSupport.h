#pragma once
#include <vector>

#include "core/Enums.h"
#include "core/ValueRecords.h"

class BattleManager;
class Figure;

// What the relic, engraving, consumable and warcry effects share: a side's units and rows, bond
// tests, team table slots and guarded reads of an effect's numbers.
namespace catalogue {

// arg[i] of the record; an argument the record lacks reads as 0.
float Arg(const SacredData& data, int i);
// Whole part, toward zero.
int W(float x);

// The live units of a side, in list order.
std::vector<Figure*> Units(BattleManager& manager, TEAM team);
// The units whose world x is the side's most forward value (largest for FRIEND, smallest for
// ENEMY), seeded from the first unit, exact equality; the back row takes the other extreme.
std::vector<Figure*> FrontRow(const std::vector<Figure*>& units, TEAM team);
std::vector<Figure*> BackRow(const std::vector<Figure*>& units, TEAM team);
// Run-time bonds (relic 16's extra bonds count) and configured bonds.
bool HasBond(const Figure& figure, TRAMMELS bond);
bool HasConfiguredBond(const Figure& figure, TRAMMELS bond);
// Whether one of the tags is among the unit's configured bonds (what a warcry's tags match).
bool HasAConfiguredBond(const Figure& figure, const std::vector<TRAMMELS>& tags);

// A side's team effect table, and guarded reads and writes of one slot's arg1.
std::vector<BuffData>& TeamTable(BattleManager& manager, TEAM team);
float TeamArg(const std::vector<BuffData>& table, int slot);
void AddTeamArg(std::vector<BuffData>& table, int slot, float amount);
void SetTeamArg(std::vector<BuffData>& table, int slot, float value);

// A buff through the unit's buff container; a unit without one logs and gets nothing.
void AddBuff(Figure& figure, int id, float arg1, float arg2, float arg3);
// Sets slot arg1 and arg2 (the "set, not added" rows); an id outside the table logs.
void SetSlot(Figure& figure, int id, float arg1, float arg2);
// Marks the unit for the gain texts and shows them.
void ShowGain(Figure& figure);

}  // namespace catalogue
