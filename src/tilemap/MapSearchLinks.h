#pragma once
#include <cstddef>
#include <memory>
#include <span>
#include <vector>

#include "tilemap/NodeNumbers.h"
#include "tilemap/SearchGraph.h"

namespace tilemap {

class TileEntity;

class TileCondition;
struct TilePreset;

// A map's tiles by index with the index of each neighbour, for searches that walk the same map
// many times. Valid as long as the map: its tiles are fixed once it is built. Side heights,
// obstacles and occupation are still read from the tiles at every step.
struct MapSearchLinks {
  // What the links were made from; a map whose distance or directions change gets new ones.
  float (*distance)(engine::Vector3Int, engine::Vector3Int) = nullptr;
  std::span<const engine::Vector3Int> directions;
  std::vector<TileEntity*> tiles;  // in the map's order
  std::size_t sides = 0;
  std::vector<int> next;  // tiles.size() * sides entries: the neighbour's index, -1 for none
  std::vector<float> step;  // beside next: the map's distance from the tile to that neighbour
  std::vector<engine::Vector3Int> positions;
  NodeNumbers index;  // numbers the tiles in their order: index.nodes matches tiles

  // What a tile's movable rule last answered, and for which rule and tile kind. Rules and kinds
  // are content, fixed once loaded: a tile is asked again only when it is given another of either.
  // The rule is held, so that another made later cannot take its place in memory.
  struct RuleAnswer {
    std::shared_ptr<const TileCondition> rule;
    const TilePreset* kind = nullptr;
    bool met = false;
  };
  mutable std::vector<RuleAnswer> answers;  // beside tiles

  int IndexOf(const INode* node) const { return node ? index.Find(node) : -1; }
};

}  // namespace tilemap
