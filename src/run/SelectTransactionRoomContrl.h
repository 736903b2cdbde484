/*
 * Declares the screen on which the player makes a room a shop or an altar, together with the
 * entries it offers. An entry carries its room type and a reference to its chooser. SelectItem
 * hands its choice to SetCurrentItem, and currentItem holds the one selection.
 */
#pragma once
#include <string>
#include <vector>

#include "battle/RunScreens.h"
#include "battle/UIBase.h"
#include "core/Enums.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"

class SelectTransactionRoomContrl;

// One entry of the shop-or-altar chooser: a tap selects it.
class SelectTransactionRoomBase : public engine::Component {
 public:
  engine::Ref<SelectTransactionRoomContrl> m_Belonger;
  ROOM_TYPE RoomType = ROOM_TYPE::SHOP;

  template <class V>
  void Visit(V& v) {
    // m_Belonger is not listed, so a visitor sees only the room type.
    v("RoomType", RoomType);
  }

  void init(SelectTransactionRoomContrl* belonger);
  void OnSelect();
};

// The shop-or-altar chooser: turns the current room into a shop or an altar. Built once per run;
// the battle manager's openSelectShop shows it.
class SelectTransactionRoomContrl : public UIBase, public IRunScreen {
 public:
  engine::Ref<engine::RectTransform> ListRoot;
  std::vector<engine::Ref<engine::Transform>> ItemList;
  engine::Ref<engine::RectTransform> SelectBack;
  engine::Ref<engine::Button> EnterBtn;
  std::vector<std::string> RoomPrefabList;
  engine::Ref<SelectTransactionRoomBase> currentItem;

  template <class V>
  void Visit(V& v) {
    // The base class's fields come first. ItemList and currentItem are left out, so a visitor
    // never sees the built entries or the selection.
    UIBase::Visit(v);
    v("ListRoot", ListRoot);
    v("SelectBack", SelectBack);
    v("EnterBtn", EnterBtn);
    v("RoomPrefabList", RoomPrefabList);
  }

  void Awake() override;
  void Init() override;
  void Open(UI_CLOSE_EVENT closeEvent) override;
  void EnterSelect();

  void SelectItem(SelectTransactionRoomBase* item) { SetCurrentItem(item); }
  // Null while nothing is selected.
  SelectTransactionRoomBase* GetCurrentItem() const { return currentItem.get(); }
  void SetCurrentItem(SelectTransactionRoomBase* item);
  std::vector<SelectTransactionRoomBase*> Entries() const;

  // True for exactly the two kinds this chooser deals in, and usable without an instance.
  static bool IsTransaction(ROOM_TYPE type) { return type == ROOM_TYPE::SHOP || type == ROOM_TYPE::ALTAR; }
};
