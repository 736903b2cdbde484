#pragma once
#include <memory>
#include <string>

#include "core/RoomRecords.h"

// Room configurations are content assets under the save system's room folder, known by their name
// without the folder and the ".json" (the name a run save stores).

// Whether the catalogue holds a room configuration of that name. The name is looked up, never
// turned into a path.
bool IsKnownRoomConfig(const std::string& name);
// Null (logged) for an unknown name or an asset that is not a room configuration.
std::shared_ptr<const RoomLibConfig> LoadRoomConfig(const std::string& name);
// The same record, to change in memory: the room editor stores lineups into it, and later battles of
// the process read them. Nothing is written to a file.
std::shared_ptr<RoomLibConfig> EditableRoomConfig(const std::string& name);
