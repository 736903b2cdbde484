/*
 * Builds the battlefield's tile map with two hidden markers per tile, and finds the tile and snap
 * point under the pointer. Until map_ is set, by Init or by the Map setter, tile lookups return
 * null and the marker methods do nothing. A pointer query goes from screen point to ray to ground
 * plane to tile, and GroundPosition is the replaceable part of that path.
 */
#include "battle/ManagerBase.h"

#include <algorithm>

#include "engine/core/World.h"
#include "engine/data/Template.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "tilemap/Log.h"
#include "tilemap/MapSettingsLoader.h"
#include "tilemap/MyInput.h"
#include "tilemap/TileMarkers.h"

// Just HIDE acts at once, by taking the box away; the other types are stored.
void ManagerBase::AreaShowType(AREA_SHOW_TYPE type) {
  areaShowType = type;
  if (type == AREA_SHOW_TYPE::HIDE) HideIndicatorBox();
}

// A view or settings object set beforehand is kept. If either is still missing after the lookup,
// setup stops before the map, the markers and the tile lists are made.
void ManagerBase::Init() {
  if (!MapView) MapView = engine::FindObjectOfType<tilemap::MapView>();
  if (!MapSettings && !MapSettingsName.empty()) MapSettings = tilemap::LoadMapSettings(MapSettingsName);
  if (!MapView) {
    tilemap::Log::E("Can't find MapView. Random errors can occur");
    return;
  }
  if (!MapSettings) {
    tilemap::Log::E("No map settings for the battlefield");
    return;
  }
  map_ = std::make_unique<tilemap::MapEntity>(MapSettings, MapView.get());
  auto rules = map_->Rules();
  for (const auto& [pos, tile] : map_->Tiles) {
    if (!tile) continue;
    tile->warcryInfoObj = engine::Instantiate(WarcryInfoPrefab, WarcryInfoRoot.get(), tile->WorldPos);
    tile->AttackRangeInfoObj = engine::Instantiate(AttackRangeInfoPrefab, AttackRangeInfoRoot.get(), tile->WorldPos);
    // The two rules are tested separately, so a tile can land in both lists or in neither.
    if (rules && rules->IsFriendTile && rules->IsFriendTile->IsMet(*tile)) FriendTileList.push_back(tile);
    if (rules && rules->IsEnemyTile && rules->IsEnemyTile->IsMet(*tile)) EnemyTileList.push_back(tile);
  }
  HideWarcryInfoObj();
  HideAttackRangeInfoObj();
}

std::optional<engine::Vector3> ManagerBase::PointerGround(const tilemap::GridPlane& plane) {
  engine::Camera* cam = engine::Camera::main();
  if (!cam) return std::nullopt;
  engine::Vector3 point;
  if (!tilemap::MyInput::Intersect(cam->ScreenPointToRay(engine::Input::mousePosition()), plane, &point))
    return std::nullopt;
  return point;
}

tilemap::TileEntity* ManagerBase::GetTileForMousePos() const {
  // GroundPosition can be replaced, and calling an empty std::function would throw, so it is
  // tested too.
  if (!map_ || !MapSettings || !GroundPosition) return nullptr;
  std::optional<engine::Vector3> ground = GroundPosition(MapSettings->Plane());
  return ground ? map_->Tile(*ground) : nullptr;
}

// The tile comes from the pointer, not from _pos, which is returned unchanged when there is no
// tile. A BIG unit snaps to whichever of four points around the tile centre is nearest to _pos:
// with the tile at the origin and _pos at (1, 0, 0.2), the squared distances are about 1.46, 0.29,
// 2.16 and 6.29, so (1.5, 0, 0) wins.
engine::Vector3 ManagerBase::GetFigureSetPos(engine::Vector3 _pos, SHAPE _shape) const {
  const tilemap::TileEntity* tile = GetTileForMousePos();
  if (!tile) return _pos;
  const engine::Vector3 p = tile->WorldPos;
  if (_shape != SHAPE::BIG) return p;
  const engine::Vector3 candidates[] = {
      {p.x, p.y, p.z + 0.875f}, {p.x + 1.5f, p.y, p.z}, {p.x, p.y, p.z - 0.875f}, {p.x - 1.5f, p.y, p.z}};
  auto flat = [&](const engine::Vector3& c) {
    const float dx = c.x - _pos.x, dz = c.z - _pos.z;
    return dx * dx + dz * dz;
  };
  engine::Vector3 best = candidates[0];
  float bestDistance = flat(best);
  for (int i = 1; i < 4; ++i) {
    const float d = flat(candidates[i]);
    // The strict comparison keeps the earlier candidate on a tie.
    if (d < bestDistance) {
      best = candidates[i];
      bestDistance = d;
    }
  }
  return best;
}

void ManagerBase::ShowIndicatorBox(engine::Vector3 _pos, SHAPE _shape) {
  if (IndicatorBox) IndicatorBox->ShowBox(_pos, _shape);
}

void ManagerBase::HideIndicatorBox() {
  if (IndicatorBox) IndicatorBox->Hide();
}

void ManagerBase::ShowAttackRange(const IFigure* _figure) {
  // Done before the null check, so passing null simply clears the range.
  HideAttackRangeInfoObj();
  if (!_figure || !map_) return;
  std::vector<tilemap::TileEntity*> shown;  // insertion order, each tile once
  for (const tilemap::TileEntity* covered : _figure->OccupiedTiles()) {
    if (!covered) continue;
    for (tilemap::TileEntity* t : map_->AreaTiles(covered->Position(), _figure->AttackRange()))
      if (t && std::find(shown.begin(), shown.end(), t) == shown.end()) shown.push_back(t);
  }
  for (const tilemap::TileEntity* t : shown) tilemap::SetMarkerShown(t->AttackRangeInfoObj, true);
}

void ManagerBase::HideAttackRangeInfoObj() {
  if (!map_) return;
  for (const auto& [pos, tile] : map_->Tiles)
    if (tile) tilemap::SetMarkerShown(tile->AttackRangeInfoObj, false);
}

void ManagerBase::HideWarcryInfoObj() {
  if (!map_) return;
  for (const auto& [pos, tile] : map_->Tiles)
    if (tile) tilemap::SetMarkerShown(tile->warcryInfoObj, false);
}
