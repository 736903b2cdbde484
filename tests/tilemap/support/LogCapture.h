#pragma once
#include <string>

#include "engine/data/Log.h"
#include "tilemap/Log.h"

// Collects the package's lines in the engine log (none of the engine's or the game's) while it lives.
class LogCapture : public engine::Log::Capture {
 public:
  LogCapture() : engine::Log::Capture(tilemap::kLogSource) {}
};
