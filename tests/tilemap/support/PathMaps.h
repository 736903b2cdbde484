#pragma once
#include <memory>
#include <algorithm>
#include <string>
#include <vector>

#include "tilemap/Hex.h"
#include "tilemap/MapEntity.h"

// Small hand-made battlefields for the search tests. Rocks ("R") cannot be walked; the region
// number of every tile is 0 unless a test changes it.
namespace pathmaps {

using engine::Vector3Int;

inline std::shared_ptr<tilemap::MapSettings> Settings(tilemap::GridType type) {
  using namespace tilemap;
  auto rock = std::make_shared<TileTag>();
  auto s = std::make_shared<MapSettings>();
  s->Type = type;
  s->Rules = std::make_shared<MapRules>();
  s->Rules->IsFriendTile = std::make_shared<Not>();
  s->Rules->IsEnemyTile = std::make_shared<Not>();
  s->Rules->IsMovable = std::make_shared<Not>(std::make_shared<HaveTag>(rock));
  s->Presets = {{"地", "G", {}, "", 0.f, {}}, {"石", "R", {}, "", 0.f, {rock}}};
  return s;
}

// A round flat-hexagon field of the given radius around the origin.
inline std::unique_ptr<tilemap::MapEntity> HexField(int radius, const std::vector<Vector3Int>& rocks = {}) {
  auto s = Settings(tilemap::GridType::HexFlat);
  for (Vector3Int p : tilemap::Hex::Area({0, 0, 0}, static_cast<float>(radius))) {
    const bool rock = std::find(rocks.begin(), rocks.end(), p) != rocks.end();
    s->Tiles.push_back({p, rock ? "R" : "G", 0, std::vector<float>(6)});
  }
  return std::make_unique<tilemap::MapEntity>(s, nullptr);
}

// A square field drawn as text, the first row the highest z: '.' ground, '#' rock, ' ' no tile.
// Column c is x = c, row r is z = rows - 1 - r.
inline std::unique_ptr<tilemap::MapEntity> SquareField(const std::vector<std::string>& rows) {
  auto s = Settings(tilemap::GridType::Square);
  const int height = static_cast<int>(rows.size());
  for (int r = 0; r < height; ++r)
    for (int c = 0; c < static_cast<int>(rows[static_cast<std::size_t>(r)].size()); ++c) {
      const char ch = rows[static_cast<std::size_t>(r)][static_cast<std::size_t>(c)];
      if (ch == ' ') continue;
      s->Tiles.push_back({{c, 0, height - 1 - r}, ch == '#' ? "R" : "G", 0, std::vector<float>(4)});
    }
  return std::make_unique<tilemap::MapEntity>(s, nullptr);
}

// Node positions; a none entry shows as (-999, -999, -999).
inline std::vector<Vector3Int> Positions(const std::vector<tilemap::INode*>& nodes) {
  std::vector<Vector3Int> out;
  for (const tilemap::INode* n : nodes) out.push_back(n ? n->Position() : Vector3Int{-999, -999, -999});
  return out;
}

}  // namespace pathmaps
