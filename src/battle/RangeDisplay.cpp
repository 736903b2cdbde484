// What a dragged unit's warcry or an aimed hero skill would cover: tile markers and unit highlights.
#include <algorithm>
#include <vector>

#include "battle/BattleManager.h"
#include "battle/CatalogueSupport.h"
#include "tilemap/TileMarkers.h"
#include "units/Figure.h"

namespace {

// Ignores null and repeats, and keeps the order of first insertion.
template <class T>
void AddOnce(std::vector<T*>& list, T* item) {
  if (item && std::find(list.begin(), list.end(), item) == list.end()) list.push_back(item);
}

// The tile must not be null. The result is null when the occupant is absent or is not a Figure.
Figure* Occupant(const tilemap::TileEntity* tile) { return dynamic_cast<Figure*>(tile->CurrentFigure()); }

void ShowMarkers(const std::vector<tilemap::TileEntity*>& tiles) {
  for (const tilemap::TileEntity* t : tiles) tilemap::SetMarkerShown(t->warcryInfoObj, true);
}

}  // namespace

void BattleManager::ShowWarcryRange(const tilemap::TileEntity& tile, const PassiveSkillConfig& warcry) {
  HideWarcryInfoObj();
  const tilemap::MapEntity* map = Map();
  std::vector<tilemap::TileEntity*> tiles;
  std::vector<Figure*> units;
  // An empty tag lets every unit through.
  const auto tagged = [&](const Figure& f) {
    return warcry.WarcryTag.empty() || catalogue::HasAConfiguredBond(f, warcry.WarcryTag);
  };
  switch (warcry.WarcryRangeType) {
    // Works from units to tiles: the dragged unit's tile and the warcry's range play no part, and
    // the marked tiles are those the matching friends stand on.
    case WARCRY_RANGE_TYPE::ALL_FRIEND:
      for (Figure* f : Figures(FriendList))
        if (tagged(*f)) AddOnce(units, f);
      for (const Figure* f : units)
        for (tilemap::TileEntity* t : f->CurrentTiles) AddOnce(tiles, t);
      break;
    case WARCRY_RANGE_TYPE::RANGE:
      // Leaves the switch and not the method, so the old highlights are still cleared below.
      if (!map) break;
      for (tilemap::TileEntity* t : map->AreaTiles(tile.Position(), static_cast<float>(warcry.WarcryRange))) {
        if (!t) continue;
        AddOnce(tiles, t);
        // A warcry reaches its own side only, so an enemy inside the area is left unlit.
        if (Figure* f = Occupant(t); f && f->m_Team == TEAM::FRIEND && tagged(*f)) AddOnce(units, f);
      }
      break;
    // Covers nothing here, which leaves all friendly units unlit and no tile marked.
    case WARCRY_RANGE_TYPE::SPECIAL: break;
  }
  // HideWarcryInfoObj clears tile markers alone, so highlights from the previous tile have to be
  // dropped here before the new ones are set.
  for (Figure* f : Figures(FriendList)) f->IsSelect(false);
  for (Figure* f : units) f->IsSelect(true);
  ShowMarkers(tiles);
}

void BattleManager::ShowSkillRange(const tilemap::TileEntity& tile, const ActiveSkillConfig& skill) {
  // Clears both sides, since TargetTeam may be either one. Without a map the method ends with
  // everything cleared.
  HideInfoObj();
  const tilemap::MapEntity* map = Map();
  if (!map) return;
  std::vector<tilemap::TileEntity*> tiles;
  std::vector<Figure*> units;
  for (tilemap::TileEntity* t : map->AreaTiles(tile.Position(), static_cast<float>(skill.skillRange))) {
    if (!t) continue;
    // Every tile in the area is marked, occupied or not, while the highlight goes to units of the
    // target team.
    AddOnce(tiles, t);
    if (Figure* f = Occupant(t); f && f->m_Team == skill.TargetTeam) AddOnce(units, f);
  }
  for (Figure* f : units) f->IsSelect(true);
  ShowMarkers(tiles);
}

// Attack-range markers are not touched; HideAttackRangeInfoObj handles those.
void BattleManager::HideInfoObj() {
  HideWarcryInfoObj();
  for (const auto* list : {&FriendList, &EnemyList})
    for (Figure* f : Figures(*list)) f->IsSelect(false);
}
