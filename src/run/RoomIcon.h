#pragma once
#include <string>
#include <vector>

#include "core/RoomRecords.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector2.h"
#include "engine/ui/Image.h"

class UIMap;

// One room of the run map: its tile, its kind symbol, the stamp it gets once done and the
// highlight it shows while it can be chosen. A tap on it asks the map to walk there.
class RoomIcon : public engine::Component {
 public:
  engine::Ref<UIMap> belonger;
  ::RoomData RoomData;
  engine::Vector2 MyPos;  // (layer, index within the layer)
  engine::Ref<engine::Image> back;
  engine::Ref<engine::Image> RoomfunctionIcon;
  engine::Ref<engine::Image> EndIconImage;
  std::vector<std::string> EndIconSpriteList;  // 0 finished or won, 1 lost
  bool CanSelect = false;
  engine::Ref<engine::GameObject> CanSelectBack;

  template <class V>
  void Visit(V& v) {
    v("back", back);
    v("RoomfunctionIcon", RoomfunctionIcon);
    v("EndIconImage", EndIconImage);
    v("EndIconSpriteList", EndIconSpriteList);
    v("CanSelectBack", CanSelectBack);
  }

  void Awake() override;

  void Init(const ::RoomData& data, UIMap* map);
  void SelectRoom();
  void SetEndIconSprite(int index);

  // Selectable with its highlight, or neither.
  void SetSelectable(bool on);
  // Grey until the player comes near; coloured from then on.
  void SetGrey(bool grey);
};
