#pragma once

namespace tilemap {

// Once at start-up: the package's log lines go to the engine log, and its component types become
// known to templates.
void RegisterTilemap();

}  // namespace tilemap
