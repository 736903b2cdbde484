#pragma once
#include <string>
#include <vector>

#include "battle/RunScreens.h"
#include "core/ItemConfigs.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/InterfaceRef.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/data/OrderedMap.h"
#include "engine/ui/Image.h"

class BattleEngravingList;

// One engraving of an engraving bar: its icon; a tap asks the tower to show its text.
class BattleEngravingListItem : public engine::Component {
 public:
  engine::Ref<BattleEngravingList> m_Belonger;
  EngravingConfig Config;
  engine::Ref<engine::Image> Image;

  template <class V>
  void Visit(V& v) {
    v("Image", Image);
  }

  void init(BattleEngravingList& bar);
  void Select();
};

// A side's engravings in the tower, one icon per listed id (an id listed twice shows twice).
class BattleEngravingList : public engine::Component {
 public:
  engine::InterfaceRef<ITowerContrl> belonger;
  TEAM Team = TEAM::FRIEND;  // which side the scene meant it for; the bar shows what it is given
  engine::Ref<engine::Transform> ListRoot;
  std::vector<engine::Ref<engine::GameObject>> ItemList;
  std::string ItemPrefab;
  engine::OrderedMap<int, EngravingConfig> ConfigsList;

  template <class V>
  void Visit(V& v) {
    v("Team", Team);
    v("ListRoot", ListRoot);
    v("ItemPrefab", ItemPrefab);
  }

  // Takes the tower controller and the engraving library, then shows the ids.
  void Init(ITowerContrl& tower, const std::vector<int>& ids);
  void UpdateItem(const std::vector<int>& ids);
  // An id the library lacks is skipped with a line.
  BattleEngravingListItem* CreateItem(int id);
  // The last item of the id (the one just gained) plays its pop; false without one.
  bool PopItem(int id);
};

// The tower's engraving panel: both sides' bars and the engraving text popup (a popup whose first
// child is its text), shown by the tower and the map.
class UI_EngravingItemList : public engine::Component {
 public:
  engine::Ref<BattleEngravingList> PlayerBattleEngravingList;
  engine::Ref<BattleEngravingList> EnemyBattleEngravingList;
  engine::Ref<engine::Transform> EngravingInfo;

  template <class V>
  void Visit(V& v) {
    v("PlayerBattleEngravingList", PlayerBattleEngravingList);
    v("EnemyBattleEngravingList", EnemyBattleEngravingList);
    v("EngravingInfo", EngravingInfo);
  }
};
