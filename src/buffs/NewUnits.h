#pragma once
#include <optional>
#include <string>
#include <vector>

#include "core/Enums.h"
#include "engine/math/Vector3.h"

class BattleContext;
class Figure;
struct FigureConfig;
namespace tilemap {
class MapEntity;
}

// Units that behaviours put on the field during a fight.
namespace newunit {

// Where a unit of the shape made mid-fight stands, so that two units never share a tile: the
// footprint at the wanted point when it is whole and free, else the nearest whole free footprint
// (ties in the map's order). Tiles of the leaving units count as free. None when nothing is free.
std::optional<engine::Vector3> FreePlace(const tilemap::MapEntity& map, engine::Vector3 wanted, SHAPE shape,
                                         const std::vector<const Figure*>& leaving = {});

// A unit of the configuration for the team at the point, its side's area attribute buffs given when
// areaBuffs; null (logged) when the battle cannot make it.
Figure* Make(BattleContext* battle, const FigureConfig& config, TEAM team, engine::Vector3 at, bool areaBuffs);

// The set-up every unit made mid-fight gets: its skill bar shown, and a ranged unit chases at once.
void JoinFight(Figure& unit);

}  // namespace newunit
