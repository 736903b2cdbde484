#pragma once
#include <memory>
#include <string>

#include "tilemap/MapSettings.h"

// The grid settings of a battlefield by content name; null (logged) for an unknown name.
std::shared_ptr<tilemap::MapSettings> LoadBattlefieldSettings(const std::string& name);
