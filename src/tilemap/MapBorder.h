#pragma once
#include <vector>

#include "engine/math/Vector3Int.h"
#include "tilemap/SearchGraph.h"

namespace tilemap {

// The outline of a set of cells, walked along its outer edge.
class MapBorder {
 public:
  // A corner of a tile.
  struct BorderPoint {
    engine::Vector3Int TilePos;
    int VerticeIndex = 0;
    bool operator==(const BorderPoint&) const = default;
  };

  // One move of the walk: the heading taken from a cell.
  struct Step {
    engine::Vector3Int Direction;
    engine::Vector3Int Position;
    bool operator==(const Step&) const = default;
  };

  // Corners along the outer edge of inside, each once, in walking order; the walk starts at the
  // cell of greatest z (the last of equal ones). Empty when that cell has no outside neighbour or
  // inside is empty. steps, when given, receives the walk. Gives up with an error line after
  // MaxPasses moves.
  static std::vector<BorderPoint> FindBorderPositions(const IMapDirectional& map,
                                                      const std::vector<engine::Vector3Int>& inside,
                                                      std::vector<Step>* steps = nullptr);

  static constexpr int MaxPasses = 10001;
};

}  // namespace tilemap
