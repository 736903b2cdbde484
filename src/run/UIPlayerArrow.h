#pragma once
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/time/Routine.h"
#include "engine/ui/RectTransform.h"

class UIMap;
class RoomIcon;

// The player's marker on the run map: walks to the chosen room, scrolling the map along, then
// enters it (queues its step, or opens the chooser of unknown rooms) and closes the map.
class UIPlayerArrow : public engine::Component {
 public:
  engine::Ref<UIMap> belonger;
  engine::Ref<RoomIcon> Target;
  bool IsMoving = false;
  // Canvas units a frame. The canvas already scales with the screen height, so unlike a marker
  // that walks in screen pixels it needs no scaling by the screen.
  float MoveSpeed = 8.f;
  engine::Ref<engine::RectTransform> _layoutRect;
  engine::Ref<UIMap> _uiMap;
  engine::Ref<engine::GameObject> DirArrowUp;
  engine::Ref<engine::GameObject> DirArrowDown;

  template <class V>
  void Visit(V& v) {
    v("MoveSpeed", MoveSpeed);
    v("_uiMap", _uiMap);
    v("DirArrowUp", DirArrowUp);
    v("DirArrowDown", DirArrowDown);
  }

  void Awake() override;
  void Update() override;

  void ReadyMove();
  void HideArrow();
  // Puts the marker on a room's place at once.
  void PlaceOn(const RoomIcon& icon);

 private:
  engine::Routine Entering(engine::Ref<RoomIcon> target);
};
