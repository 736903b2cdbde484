/*
 * Detaches the unit from its tiles in both directions, keeping the slots.
 */
#include "units/FigureBase.h"

void FigureBase::freeOccupation() {
  for (tilemap::TileEntity*& tile : CurrentTiles) {
    if (!tile) continue;
    tile->CurrentFigure(nullptr);
    tile = nullptr;
  }
}
