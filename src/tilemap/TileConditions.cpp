#include "tilemap/TileConditions.h"

#include <algorithm>

#include "tilemap/Log.h"
#include "tilemap/TileEntity.h"

namespace tilemap {

bool HaveTag::IsMet(const TileEntity& tile) const {
  if (!tile.Preset) {
    const auto p = tile.Position();
    Log::E("HaveTag: tile (" + std::to_string(p.x) + ", " + std::to_string(p.y) + ", " + std::to_string(p.z) +
           ") has no preset");
    return false;
  }
  const auto& tags = tile.Preset->Tags;
  return std::find(tags.begin(), tags.end(), Tag) != tags.end();
}

}  // namespace tilemap
