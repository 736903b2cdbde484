/*
 * Tests whether a tile's preset lists the wanted tag.
 */
#include "tilemap/TileConditions.h"

#include <algorithm>

#include "tilemap/Log.h"
#include "tilemap/TileEntity.h"
#include "tilemap/TileText.h"

namespace tilemap {

bool HaveTag::IsMet(const TileEntity& tile) const {
  if (!tile.Preset) {
    if (m_ReportedMissingPreset) return false;
    // The flag belongs to the condition, not the tile, so one report silences it for later tiles
    // too.
    m_ReportedMissingPreset = true;
    Log::E("HaveTag: " + TileName(tile.Position()) + " has no preset");
    return false;
  }
  const auto& tags = tile.Preset->Tags;
  return std::find(tags.begin(), tags.end(), Tag) != tags.end();
}

}  // namespace tilemap
