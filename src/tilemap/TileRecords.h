#pragma once
#include "engine/render/Color.h"
#include "engine/render/ColorJson.h"
#include <memory>
#include <string>
#include <vector>

#include "engine/math/Vector3Int.h"

namespace tilemap {

class TileTag;

// Names of a material and of an object template in the content store; empty means none.
using MaterialRef = std::string;
using TemplateRef = std::string;

// One tile of the map as authored.
struct TileData {
  engine::Vector3Int TilePos;
  std::string Id;  // the Id of its TilePreset
  int MovableArea = 0;
  // One height per neighbour direction, in neighbour order; above 0 blocks that side.
  std::vector<float> SideHeight = std::vector<float>(6, 0.f);

  template <class V>
  void Visit(V& v) {
    v("TilePos", TilePos);
    v("Id", Id);
    v("MovableArea", MovableArea);
    v("SideHeight", SideHeight);
  }
  bool operator==(const TileData&) const = default;
};

// A tile kind.
struct TilePreset {
  std::string Type;  // display name
  std::string Id;
  engine::Color MapColor{0.f, 0.f, 0.f, 1.f};  // editor colour of the tile kind
  TemplateRef Prefab;
  float GridOffset = 0.f;  // height of the grid cell above the plane
  std::vector<std::shared_ptr<TileTag>> Tags;

  template <class V>
  void Visit(V& v) {
    v("Type", Type);
    v("Id", Id);
    v("MapColor", MapColor);
    v("Prefab", Prefab);
    v("GridOffset", GridOffset);
    v("Tags", Tags);
  }
};

}  // namespace tilemap
