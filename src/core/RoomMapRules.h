#pragma once
#include <string>
#include <vector>

#include "core/RoomRecords.h"

// The shape rules of an area map: rows within the map, the parity of each layer's rows, every room
// reachable from the start by steps of one row, none a dead end, a final boss last. The run map
// and the content validator both read them.

// Whether a room on `toRow` can be walked to from `fromRow` of the layer before (or from the start row).
inline bool RoomStepReaches(int fromRow, int toRow) { return toRow - fromRow == 1 || toRow - fromRow == -1; }

// Every broken rule of the map, one line each ("[layer][room]: ..."); empty for a sound map.
std::vector<std::string> RoomMapProblems(const RoomLibConfig& map);
