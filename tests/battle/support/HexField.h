#pragma once
#include <memory>
#include <vector>

#include "tilemap/Hex.h"
#include "tilemap/MapSettings.h"
#include "tilemap/TileConditions.h"

// A flat-hexagon field of edge 1 around the origin: friendly tiles at x < 0, enemy tiles at x > 0,
// and the middle column tagged for both sides or for neither.
inline std::shared_ptr<tilemap::MapSettings> HexField(float radius, bool middleForBoth) {
  using namespace tilemap;
  auto f = std::make_shared<TileTag>();
  auto e = std::make_shared<TileTag>();
  auto s = std::make_shared<MapSettings>();
  s->Type = GridType::HexFlat;
  s->Rules = std::make_shared<MapRules>();
  s->Rules->IsFriendTile = std::make_shared<HaveTag>(f);
  s->Rules->IsEnemyTile = std::make_shared<HaveTag>(e);
  std::vector<std::shared_ptr<TileTag>> middle;
  if (middleForBoth) middle = {f, e};
  s->Presets = {{"友", "F", {}, "", 0.f, {f}}, {"敌", "E", {}, "", 0.f, {e}}, {"中", "M", {}, "", 0.f, middle}};
  for (engine::Vector3Int p : Hex::Area({0, 0, 0}, radius))
    s->Tiles.push_back({p, p.x < 0 ? "F" : (p.x > 0 ? "E" : "M"), 0, std::vector<float>(6)});
  return s;
}
