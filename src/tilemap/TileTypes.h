#pragma once
// The game's side and unit-shape enumerations. The game's own enumeration header takes over
// once it exists; until then the tile package defines the two it needs.
#if __has_include("core/Enums.h")
#include "core/Enums.h"
#else
enum class TEAM : int { NOONE = 0, FRIEND = 1, ENEMY = 2, ALL = 3 };
enum class SHAPE : int { NORMAL = 0, BIG = 1 };
#endif
