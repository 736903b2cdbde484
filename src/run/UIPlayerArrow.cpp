/*
 * Walks the marker to Target's place on the map, then enters that room. ReadyMove sets IsMoving
 * after a short delay; while it is set, Update scrolls the map and takes one step a frame. On
 * arrival the Entering routine clears the flag and hands the room's data to the battle manager.
 */
#include "run/UIPlayerArrow.h"

#include "battle/BattleManager.h"
#include "core/GameLog.h"
#include "run/RoomIcon.h"
#include "run/UIMap.h"

void UIPlayerArrow::Awake() { _layoutRect = gameObject()->GetComponent<engine::RectTransform>(); }

void UIPlayerArrow::ReadyMove() {
  Invoke(0.2f, [this] { IsMoving = true; });
}

void UIPlayerArrow::HideArrow() {
  if (DirArrowUp) DirArrowUp->SetActive(false);
  if (DirArrowDown) DirArrowDown->SetActive(false);
}

void UIPlayerArrow::PlaceOn(const RoomIcon& icon) {
  UIMap* map = belonger.get();
  if (map && _layoutRect) _layoutRect->SetAnchoredPosition(map->PlaceOf(icon));
}

void UIPlayerArrow::Update() {
  if (!IsMoving || !Target || !_layoutRect) return;
  UIMap* map = belonger.get();
  if (!map) return;
  // _uiMap, when set, is the map that scrolls; places and rooms still come from belonger.
  UIMap* scroller = _uiMap ? _uiMap.get() : map;
  const engine::Vector2 here = _layoutRect->anchoredPosition();
  scroller->ScrollTo(here.x, static_cast<float>(scroller->OffsetDis));
  const engine::Vector2 there = map->PlaceOf(*Target);
  const engine::Vector2 delta = there - here;
  const float distance = delta.magnitude();
  if (distance < 5.f) {
    StartRoutine(Entering(Target));
    return;
  }
  // With MoveSpeed 8 and the room 20 units off, the factor is 0.4, so a delta of (12, 16) moves
  // the marker by (4.8, 6.4). From 8 units or less it lands exactly on the room.
  _layoutRect->SetAnchoredPosition(distance <= MoveSpeed ? there : here + delta * (MoveSpeed / distance));
}

engine::Routine UIPlayerArrow::Entering(engine::Ref<RoomIcon> target) {
  UIMap* map = belonger.get();
  RoomIcon* icon = target.get();
  if (!map || !icon) co_return;
  map->EnterRoom(icon);
  IsMoving = false;
  BattleManager* manager = BattleManager::Instance.get();
  if (!manager) {
    GameLog("地图: 没有战斗管理器，无法进入房间");
    co_return;
  }
  manager->currentRoomData = icon->RoomData;
  const ROOM_TYPE type = icon->RoomData.Type;
  // Clears the result of an earlier unknown room; entering an UNKNOWN room leaves the value as it
  // was.
  if (type != ROOM_TYPE::UNKNOWN) manager->UnknownRoomType = UNKNOWN_ROOM_TYPE::NULL_;
  switch (type) {
    case ROOM_TYPE::SHOP:
    case ROOM_TYPE::SELECT_SHOP:
      icon->SetEndIconSprite(0);
      manager->addEvent(SYS_EVENT_TYPE::ENTER_SHOP);
      break;
    case ROOM_TYPE::ALTAR:
      icon->SetEndIconSprite(0);
      manager->StageTextSet("进入祭坛");
      manager->addEvent(SYS_EVENT_TYPE::ENTER_ALTAR);
      break;
    case ROOM_TYPE::UNKNOWN:
      // The chooser closes the map itself once its room is done.
      manager->openUnkown();
      if (icon->CanSelectBack) icon->CanSelectBack->SetActive(false);
      co_return;
    default:
      manager->addEvent(SYS_EVENT_TYPE::TO_BATTLE);
      break;
  }
  co_await engine::Wait(1.0);
  // Either object may have gone during the wait, so both are fetched again through their refs.
  if (RoomIcon* still = target.get())
    if (still->CanSelectBack) still->CanSelectBack->SetActive(false);
  if (UIMap* m = belonger.get()) m->UICloseEvent();
}
