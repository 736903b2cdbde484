#pragma once
#include <memory>
#include <string>
#include <vector>

#include "battle/RunScreens.h"
#include "core/RoomRecords.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector2.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

class RoomIcon;
class UIPlayerArrow;

// The run map: the area's rooms as layers of icons on a fixed set of rows, the player's marker,
// and the progress line. Each visit makes the rooms of the next layer next to the player's room
// selectable; a tap walks the marker there and the room's step follows.
class UIMap : public engine::Component, public IRunMap {
 public:
  engine::Ref<engine::RectTransform> RoomListPlane;
  engine::Vector2 RoomIconDis{162.f, 80.f};
  int IconRootNum = 0;
  int StartPoint = 0;
  engine::Vector2 CenterArea;
  int OffsetDis = 0;
  float MapSize = 0.f;
  engine::Ref<engine::RectTransform> RoomRoot;
  std::string RoomIconPre;      // template of a room
  std::string RoomBackIconPre;  // template of the decorations and the start image
  engine::Ref<engine::Text> RoomInfoText;
  engine::Ref<UIPlayerArrow> PlayerArrow;
  engine::Image::Material GrayMaterial = engine::Image::Material::Grey;
  std::vector<std::vector<engine::Ref<RoomIcon>>> RoomList;
  std::vector<engine::Ref<engine::RectTransform>> IconRootArray;
  engine::Vector2 currentRoomPos{-1.f, 0.f};
  engine::Ref<RoomIcon> CurrentRoomIcon;
  bool ReadyToMove = false;
  std::shared_ptr<const RoomLibConfig> roomConfig;
  std::vector<std::vector<int>> RoomIndexList;
  std::vector<std::vector<engine::Ref<engine::Image>>> BackIconList;

  template <class V>
  void Visit(V& v) {
    v("RoomListPlane", RoomListPlane);
    v("RoomIconDis", RoomIconDis);
    v("CenterArea", CenterArea);
    v("OffsetDis", OffsetDis);
    v("RoomRoot", RoomRoot);
    v("RoomIconPre", RoomIconPre);
    v("RoomBackIconPre", RoomBackIconPre);
    v("RoomInfoText", RoomInfoText);
    v("PlayerArrow", PlayerArrow);
    v("GrayMaterial", GrayMaterial);
  }

  void Update() override;

  // Run start: a new map, or the continued run's map from the run save.
  void Init() override;
  // Shows the map (a map visit).
  void Open(UI_CLOSE_EVENT closeEvent) override;
  void SetNewMap();
  void goNextRoom() override;
  void UpdateMapInfo();
  void SelectRoom(RoomIcon* icon);
  void EnterRoom(RoomIcon* icon);
  void Close();
  void UICloseEvent();
  // The scene's map closed, so that it takes the queued step; without a map the step runs at once.
  static void CloseTakingStep(const char* who);

  // IRunMap
  engine::Vector2 CurrentRoomPos() const override { return currentRoomPos; }
  int GetIconRootNum() const override { return IconRootNum; }
  int GetStartPoint() const override { return StartPoint; }
  int LayerCount() const override { return static_cast<int>(RoomList.size()); }
  void SetNewMap(std::shared_ptr<const RoomLibConfig> config) override;
  void StampCurrentRoom(int index) override;

  // The room at (layer, index), or null.
  RoomIcon* Icon(int layer, int index) const;
  // Where a room sits, in the coordinates of RoomRoot (where the marker walks).
  engine::Vector2 PlaceOf(const RoomIcon& icon) const;
  // The visible width of the map in canvas units.
  float VisibleWidth() const;
  // Scrolls so that a point at x (RoomRoot coordinates) is centred, within the plane; `inset` trims
  // both ends. A plane no wider than the screen does not scroll.
  void ScrollTo(float x, float inset);

 private:
  // Rows, start image, rooms and decorations from the configuration; `fresh` clears the stamps.
  void Build(bool fresh);
  void RebuildContinued();
  void WriteProgress();
  engine::Image* AddBackImage(int row, float x, const std::string& sprite);
};
