#pragma once

// Registers the run map's component types (the map, its rooms and the marker).
void RegisterRunMap();
