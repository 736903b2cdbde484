#pragma once
#include <functional>
#include <string>
#include <vector>

#include "battle/RunScreens.h"
#include "battle/UIBase.h"
#include "core/Enums.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"

class SelectUnknownRoomContrl;

// An event kind and its panel. The chooser keeps these as a list of pairs: a template reference
// read into a dictionary would be resolved into a value that has since moved.
struct EventRoomEntry {
  UNKNOWN_ROOM_TYPE key = UNKNOWN_ROOM_TYPE::NULL_;
  engine::Ref<engine::GameObject> value;

  template <class V>
  void Visit(V& v) {
    v("key", key);
    v("value", value);
  }
};

// One offered kind of an unknown room: a tap selects it.
class SelectUnknownRoomBase : public engine::Component {
 public:
  engine::Ref<SelectUnknownRoomContrl> m_Belonger;
  UNKNOWN_ROOM_TYPE UnknownRoomType = UNKNOWN_ROOM_TYPE::NULL_;

  template <class V>
  void Visit(V& v) {
    v("UnknownRoomType", UnknownRoomType);
  }

  void init(SelectUnknownRoomContrl* belonger);
  void OnSelect();
};

// The chooser of an unknown map room: a few distinct room kinds drawn from the templates; a battle
// kind leads to its special battle, any other kind opens its event panel, which ends the room
// through EndEvent.
class SelectUnknownRoomContrl : public UIBase, public IRunScreen {
 public:
  engine::Ref<engine::RectTransform> ListRoot;
  std::vector<engine::Ref<engine::Transform>> ItemList;
  engine::Ref<engine::GameObject> SelectUI;
  engine::Ref<engine::RectTransform> SelectBack;
  engine::Ref<engine::Button> EnterBtn;
  int roomNumber = 3;
  std::vector<std::string> RoomPrefabList;
  std::vector<EventRoomEntry> EventDic;
  engine::Ref<SelectUnknownRoomBase> currentItem;

  // Picks an index below the count it is given; the shared generator unless a test sets it.
  std::function<int(int)> Draw;

  template <class V>
  void Visit(V& v) {
    UIBase::Visit(v);
    v("ListRoot", ListRoot);
    v("SelectUI", SelectUI);
    v("SelectBack", SelectBack);
    v("EnterBtn", EnterBtn);
    v("roomNumber", roomNumber);
    v("RoomPrefabList", RoomPrefabList);
    v("EventDic", EventDic);
  }

  void Awake() override;
  // Shown by the map's marker: a fresh offer.
  void Open(UI_CLOSE_EVENT closeEvent) override;
  void EnterSelect();
  void HideSelectUI();
  // Called by the event panels: after `seconds` of game time the room ends with a card offer,
  // then the next map visit.
  void EndEvent(float seconds);
  bool EndPending() const { return endPending_; }
  // The event panel of the kind; none when EventDic has none.
  engine::GameObject* EventPanel(UNKNOWN_ROOM_TYPE kind) const;

  void SelectItem(SelectUnknownRoomBase* item) { SetCurrentItem(item); }
  SelectUnknownRoomBase* GetCurrentItem() const { return currentItem.get(); }
  void SetCurrentItem(SelectUnknownRoomBase* item);
  // The offered entries in the order they were drawn.
  std::vector<SelectUnknownRoomBase*> Entries() const;

  static bool IsBattleKind(UNKNOWN_ROOM_TYPE kind) {
    return kind == UNKNOWN_ROOM_TYPE::BATTLE_IMAGE || kind == UNKNOWN_ROOM_TYPE::BATTLE_ONE ||
           kind == UNKNOWN_ROOM_TYPE::TREASURE_CHEST;
  }

 private:
  void RandomRooms();
  bool endPending_ = false;
};
