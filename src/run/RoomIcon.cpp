/*
 * Shows one map room and passes a tap on it to the map. Init copies the room's record, looks up
 * its tile in the map's config and its symbol in the game root, and leaves the room locked. The
 * map has to call SetSelectable before a tap gets through, and SelectRoom locks the room again
 * before handing itself over.
 */
#include "run/RoomIcon.h"

#include "core/GameLog.h"
#include "core/GameRoot.h"
#include "engine/ui/Button.h"
#include "run/UIMap.h"

void RoomIcon::Awake() {
  if (auto* button = gameObject()->GetComponent<engine::Button>()) button->onClick.Subscribe([this] { SelectRoom(); }, this);
}

void RoomIcon::Init(const ::RoomData& data, UIMap* map) {
  RoomData = data;
  belonger = map;
  // Custom battles show the look their author chose.
  const ROOM_TYPE key = data.Type == ROOM_TYPE::BATTLE_CUSTOM ? data.RoomIcon : data.Type;
  const int kind = static_cast<int>(key);
  // Both stay empty when a lookup fails and are still assigned below, so an icon set up again does
  // not keep the picture of its earlier room.
  std::string tile, symbol;
  if (map && map->roomConfig) {
    if (const std::string* s = map->roomConfig->RoomIconBack.Get(key)) tile = *s;
    else GameLog("地图没有房间类型 " + std::to_string(kind) + " 的底图");
  }
  if (GameRoot* root = GameRoot::Instance.get()) {
    if (const std::string* s = root->RoomfunctionIcon.Get(key)) symbol = *s;
    else GameLog("没有房间类型 " + std::to_string(kind) + " 的图标");
  }
  if (back) back->sprite = tile;
  if (RoomfunctionIcon) {
    RoomfunctionIcon->sprite = symbol;
    // Keeps the symbol from catching taps meant for the button.
    RoomfunctionIcon->raycastTarget = false;
  }
  if (EndIconImage) EndIconImage->gameObject()->SetActive(false);
  SetSelectable(false);
}

void RoomIcon::SelectRoom() {
  if (!CanSelect) return;
  // Cleared before the map is called, so a second tap is ignored until SetSelectable(true) runs
  // again.
  CanSelect = false;
  if (UIMap* map = belonger.get()) map->SelectRoom(this);
}

void RoomIcon::SetEndIconSprite(int index) {
  // A negative index means no stamp: the record and the image stay as they are.
  if (index < 0) return;
  // Stored before the image is looked at, so the record keeps the result even on an icon without a
  // stamp image.
  RoomData.EndIconIndex = index;
  if (!EndIconImage) return;
  if (static_cast<std::size_t>(index) < EndIconSpriteList.size())
    EndIconImage->sprite = EndIconSpriteList[static_cast<std::size_t>(index)];
  else GameLog("没有房间结束图标 " + std::to_string(index));
  EndIconImage->gameObject()->SetActive(true);
}

void RoomIcon::SetSelectable(bool on) {
  CanSelect = on;
  if (CanSelectBack) CanSelectBack->SetActive(on);
}

void RoomIcon::SetGrey(bool grey) {
  const auto material = grey ? engine::Image::Material::Grey : engine::Image::Material::Default;
  if (back) back->material = material;
  if (RoomfunctionIcon) RoomfunctionIcon->material = material;
}
