#pragma once
#include <functional>
#include <memory>
#include <string>

#include "engine/anim/SkeletonAnimation.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "tilemap/MapEntity.h"
#include "units/FigureBase.h"

class RoomEditorManager;

// A unit placed in the room editor: its picture and the tiles it holds, nothing that fights.
class RoomEditFigure : public FigureBase {
 public:
  bool isSelect = false;
  std::function<void()> OnDelect;  // when the unit is deleted or cleared
  std::function<void(bool)> OnSelect;
  engine::Ref<engine::GameObject> skeletonAnimation;
  engine::Ref<engine::SkeletonAnimation> AnimationState;
  std::string AttackeventName;
  tilemap::TileEntity* tile = nullptr;

  template <class V>
  void Visit(V& v) {
    FigureBase::Visit(v);
    v("AttackeventName", AttackeventName);
  }

  bool IsSelect() const { return isSelect; }
  void IsSelect(bool value);

  // The picture, then the footprint taken on the map.
  void Init(tilemap::MapEntity* map);
  // The tiles of the unit's shape at its position take entries 0 onward of CurrentTiles and are
  // marked occupied; a tile the map lacks stays an empty entry.
  void setOccupation() override;

  // Out of its team's list, its tiles freed, then destroyed.
  void Delect();
  // The same, leaving the list to the caller (who empties it).
  void ClearSelf();
  void OnDie() { Delect(); }

  // Set by the manager that made it; the lists Delect edits are its.
  engine::Ref<RoomEditorManager> Owner;

 private:
  void Release();
  tilemap::MapEntity* map_ = nullptr;
  std::weak_ptr<const void> mapLifetime_;
};
