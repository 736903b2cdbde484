#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/data/Json.h"
#include "tilemap/MapSettings.h"

namespace tilemap {

// Battlefield settings from the content store (e.g. "maps/Battlefield.json"), each call a fresh
// record that the caller's map may own. None when the asset is missing, does not read cleanly or
// breaks a precondition of the map (see Validate); then one error line names every problem, and
// the tile for tile problems.
std::shared_ptr<MapSettings> LoadMapSettings(std::string_view path);

// The same from JSON at hand; the problems go to `problems` and nothing is logged here.
std::shared_ptr<MapSettings> ReadMapSettings(const engine::ordered_json& json, std::vector<std::string>& problems);

}  // namespace tilemap
