#pragma once
#include "engine/render/Color.h"
#include "engine/render/ColorJson.h"

// A colour as content writes it: {"r","g","b","a"}, channels 0..1 (the engine's colour and its
// JSON form).
using GameColor = engine::Color;
