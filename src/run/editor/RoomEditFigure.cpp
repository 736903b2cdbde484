/*
 * Gives a unit placed in the editor its skeleton picture and marks the map tiles under it as
 * occupied. Team, config and position must be set before Init, which reads all three. Delect and
 * ClearSelf both end in Release, which lets go of the tiles, notifies the listener and destroys
 * the object.
 */
#include "run/editor/RoomEditFigure.h"

#include <algorithm>

#include "core/GameLog.h"
#include "engine/anim/SkeletonData.h"
#include "engine/core/World.h"
#include "engine/math/Quaternion.h"
#include "run/editor/RoomEditorManager.h"

void RoomEditFigure::IsSelect(bool value) {
  isSelect = value;
  if (OnSelect) OnSelect(value);
}

void RoomEditFigure::Init(tilemap::MapEntity* map) {
  map_ = map;
  // Without a map the weak pointer is empty and reads as expired, so later steps treat "no map"
  // and "map gone" alike.
  mapLifetime_ = map ? map->Lifetime() : std::weak_ptr<const void>();
  engine::GameObject* body = engine::NewObject("Skeleton", transform());
  body->transform()->SetPosition(transform()->position() + engine::Vector3{0.f, 0.f, -0.2f});
  body->transform()->SetRotation(engine::Quaternion::Euler({80.f, 0.f, 0.f}));
  // Enemies face the other way.
  body->transform()->SetLocalScale({m_Team == TEAM::FRIEND ? 0.5f : -0.5f, 0.5f, 0.5f});
  auto* view = body->AddComponent<engine::SkeletonAnimation>();
  std::shared_ptr<const engine::SkeletonData> data = engine::SkeletonData::Load(FigureConfig.skeletonDataAsset);
  if (!data) GameLog("编辑器单位: 未知骨骼 " + FigureConfig.skeletonDataAsset);
  view->SetSkeletonData(std::move(data));
  view->state().SetAnimation(0, "idle", true);
  skeletonAnimation = body;
  AnimationState = view;
  CurrentTiles.assign(4, nullptr);
  setOccupation();
}

void RoomEditFigure::setOccupation() {
  if (!map_ || mapLifetime_.expired()) return;
  const std::vector<tilemap::TileEntity*> tiles = map_->FigureTiles(transform()->position(), FigureConfig.Shape);
  // Grows but never shrinks: a shape of three tiles fills entries 0 to 2 and leaves the fourth
  // null, while one of six widens the list to six.
  if (CurrentTiles.size() < tiles.size()) CurrentTiles.resize(tiles.size(), nullptr);
  for (std::size_t i = 0; i < tiles.size(); ++i) {
    CurrentTiles[i] = tiles[i];
    if (tiles[i]) tiles[i]->ChangeOccupied(true);
  }
}

void RoomEditFigure::Release() {
  // Tiles belong to the map: once it is gone there is nothing to free.
  if (mapLifetime_.expired()) {
    std::fill(CurrentTiles.begin(), CurrentTiles.end(), nullptr);
  } else {
    freeOccupation();
  }
  // Called before the destroy request, with the tiles already let go.
  if (OnDelect) OnDelect();
  engine::Destroy(gameObject());
}

void RoomEditFigure::Delect() {
  if (RoomEditorManager* owner = Owner.get()) {
    auto& list = m_Team == TEAM::ENEMY ? owner->EnemyList : owner->FriendList;
    // Leaves the list before Release, and sweeps out refs whose units no longer exist.
    std::erase_if(list, [this](const engine::Ref<RoomEditFigure>& f) { return f.get() == this || !f; });
  }
  Release();
}

// Does not touch the team list, so a caller looping over it keeps valid iterators.
void RoomEditFigure::ClearSelf() { Release(); }
