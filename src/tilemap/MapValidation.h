#pragma once
#include <string>
#include <vector>

#include "tilemap/MapSettings.h"

namespace tilemap {

// Every broken precondition of a settings asset, one message each naming what is wrong (and the
// tile, for tile problems); empty when the map can be built. Also names tiles that are both
// friendly and enemy tiles, which the map would silently give to the enemy.
std::vector<std::string> Validate(const MapSettings& settings);

}  // namespace tilemap
