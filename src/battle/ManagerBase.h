#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "units/IFigure.h"
#include "battle/IndicatorBox.h"
#include "core/Enums.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "tilemap/MapEntity.h"
#include "tilemap/MapView.h"

// Base of the scene managers that own a battlefield: the tile map built from the grid settings,
// the friendly and enemy placement tiles, one warcry and one attack-range marker per tile, and
// the placement helpers (tile under the pointer, snap position, indicator box).
class ManagerBase : public engine::Component {
 public:
  // Where the main camera's ray through the pointer meets the plane; none when it misses it or
  // there is no camera.
  static std::optional<engine::Vector3> PointerGround(const tilemap::GridPlane& plane);

  // The ground point under the pointer on a plane, none when the pointer misses it. A test that
  // points at the ground without a camera sets its own.
  std::function<std::optional<engine::Vector3>(const tilemap::GridPlane&)> GroundPosition = PointerGround;

  // Content path of the battlefield's grid settings (loaded at Init when MapSettings is unset).
  std::string MapSettingsName;
  std::shared_ptr<tilemap::MapSettings> MapSettings;
  engine::KeyCode GridToggle = engine::KeyCode::G;
  engine::Ref<tilemap::MapView> MapView;
  std::vector<tilemap::TileEntity*> FriendTileList;
  std::vector<tilemap::TileEntity*> EnemyTileList;
  engine::Ref<::IndicatorBox> IndicatorBox;
  SHAPE BoxShape = SHAPE::NORMAL;
  engine::Ref<engine::Transform> OccupiedCubeRoot;
  engine::Ref<engine::Transform> WarcryInfoRoot;
  std::string WarcryInfoPrefab;
  engine::Ref<engine::Transform> AttackRangeInfoRoot;
  std::string AttackRangeInfoPrefab;

  template <class V>
  void Visit(V& v) {
    v("MapSettings", MapSettingsName);
    v("GridToggle", GridToggle);
    v("MapView", MapView);
    v("IndicatorBox", IndicatorBox);
    v("BoxShape", BoxShape);
    v("areaShowType", areaShowType);
    v("OccupiedCubeRoot", OccupiedCubeRoot);
    v("WarcryInfoRoot", WarcryInfoRoot);
    v("WarcryInfoPrefab", WarcryInfoPrefab);
    v("AttackRangeInfoRoot", AttackRangeInfoRoot);
    v("AttackRangeInfoPrefab", AttackRangeInfoPrefab);
  }

  tilemap::MapEntity* Map() const { return map_.get(); }
  void Map(std::unique_ptr<tilemap::MapEntity> map) { map_ = std::move(map); }

  AREA_SHOW_TYPE AreaShowType() const { return areaShowType; }
  void AreaShowType(AREA_SHOW_TYPE type);

  virtual void Init();

  tilemap::TileEntity* GetTileForMousePos() const;
  engine::Vector3 GetFigureSetPos(engine::Vector3 _pos, SHAPE _shape) const;
  void ShowIndicatorBox(engine::Vector3 _pos, SHAPE _shape);
  void HideIndicatorBox();
  void ShowAttackRange(const IFigure* _figure);
  void HideAttackRangeInfoObj();
  void HideWarcryInfoObj();

 protected:
  AREA_SHOW_TYPE areaShowType = AREA_SHOW_TYPE::NORMAL;

 private:
  std::unique_ptr<tilemap::MapEntity> map_;
};
